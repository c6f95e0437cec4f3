# The manual page as a page of the site: mandoc's HTML of zorvant.1.in, the project's version
# written in, inside the site's own frame (its content security policy, a way back to the
# program); mandoc makes no link that leaves the page.
#   cmake -DMANDOC=mandoc -DSOURCE=zorvant.1.in -DVERSION=1.0 -DOUTPUT=site/manual.html \
#         -P web/manual-page.cmake
file(READ "${SOURCE}" manual)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" manual "${manual}")
file(WRITE "${OUTPUT}.1" "${manual}")
execute_process(COMMAND "${MANDOC}" -T html -O fragment "${OUTPUT}.1"
                OUTPUT_VARIABLE body RESULT_VARIABLE failed)
file(REMOVE "${OUTPUT}.1")
if(failed)
  message(FATAL_ERROR "mandoc could not make the manual's HTML (${failed})")
endif()
file(WRITE "${OUTPUT}" [=[<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy"
      content="default-src 'self'; style-src 'self' 'unsafe-inline'; form-action 'none'; base-uri 'none'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>zorvant(1): the manual</title>
<link rel="icon" href="favicon.svg" type="image/svg+xml">
<style>
  body { margin: 0 auto; padding: 12px 16px; max-width: 52em; font: 15px/1.45 sans-serif; }
  nav { margin-bottom: 12px; }
  table.head, table.foot { width: 100%; }
  td.head-rtitle, td.foot-os { text-align: right; }
  td.head-vol { text-align: center; }
  pre { background: #f2f2f2; padding: 6px; overflow-x: auto; }
  dt { font-weight: bold; margin-top: 6px; }
  a.permalink { color: inherit; text-decoration: none; }
</style>
</head>
<body>
<nav><a href="index.html">Back to zorvant in the browser</a></nav>
]=] "${body}" [=[
</body>
</html>
]=])
