# The golden sessions of tests/data/golden_sessions.tsv for the shell's checks, sourced:
#   source tests/support/golden_sessions.sh
#   each_golden_session FOLDER COMMAND
# runs COMMAND once for each session, in this shell, with these set:
#   session_name        its name
#   session_status      the exit status it must end with
#   session_transcript  the path of the transcript standard output must equal
#   session_samples     the path of the file its samples file must equal; empty for none
#   session_errors      the path of a file holding what standard error must hold
#   session_keys        the path of a file holding its keys
#   session_arguments   an array: its arguments (without --samples)
# The keys and the errors are written into FOLDER, which must exist.
golden_data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)"

# A field's bytes into the file $2 (a field of - alone is empty).
golden_field_to_file() {
  if [ "$1" = - ]; then : > "$2"; else printf '%b' "$1" > "$2"; fi
}

each_golden_session() {
  local folder=$1 command=$2 fields field
  while IFS=$'\t' read -r -a fields <&3; do
    [ ${#fields[@]} -eq 0 ] || [ "${fields[0]:0:1}" = '#' ] && continue
    if [ ${#fields[@]} -lt 6 ]; then
      echo "golden_sessions.sh: a session with fewer than six fields: ${fields[*]}" >&2
      return 1
    fi
    session_name=${fields[0]}
    session_status=${fields[1]}
    session_transcript=$golden_data/${fields[2]}
    session_samples=
    [ "${fields[3]}" = - ] || session_samples=$golden_data/${fields[3]}
    session_errors=$folder/$session_name.errors
    session_keys=$folder/$session_name.keys
    golden_field_to_file "${fields[4]}" "$session_errors"
    golden_field_to_file "${fields[5]}" "$session_keys"
    session_arguments=()
    for field in "${fields[@]:6}"; do
      if [ "$field" = - ]; then field=; else printf -v field '%b' "$field"; fi
      session_arguments+=("$field")
    done
    "$command"
  done 3< "$golden_data/golden_sessions.tsv"
}
