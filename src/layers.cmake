# The layer graph, written once: the build links each layer to the layers it sees, and the
# layering test (tests/check_layers.cmake) holds every include to the same graph. Bottom first:
#
#   extended            the 80-bit arithmetic type (hardware or software)
#   elementary          sin, cos, tan, atan, exp, log, sqrt, x^y in that type
#   state               the program's record, the fault record, how a run ends, the version,
#                       the samples output's interface
#   formula             the input function as a formula of T: reader, evaluator
#                                                         (sees elementary, state)
#   screen              the 25 x 80 screen model: grid, cells, code page, the display and
#                       key-source interfaces
#   console             the console's operations on it: print, number text, answers, line
#                       input, the error stop
#   solver              excitation and integrator            (sees state, formula)
#   stability           whether the system and the step's recurrence are stable, and the
#                       step's boundary                      (sees extended)
#   present             table, summary, plot, samples blocks (sees console)
#   codec               frames to terminal bytes, bytes to keys (sees screen)
#   outputs             the transcript and the samples file  (sees screen)
#   terminal            the POSIX adapter: raw mode, key sources, notices, signals
#   browser             the adapter to a web page's terminal (WebAssembly): key source, display
#   dialogue            the driver, problem entry, the command line
#   main                src/main.cpp, the wiring point
#   browser_main        src/browser_main.cpp, the wiring point in the browser
#
# A file directly under src/ belongs to the layer of its name (browser_main.cpp), else to main.
# A layer sees the layers it names and, through them, every layer they see.
set(zorvant_layers
    extended elementary state formula screen console solver stability present codec outputs
    terminal browser dialogue main browser_main)
set(zorvant_sees_extended "")
set(zorvant_sees_elementary extended)
set(zorvant_sees_state extended)
set(zorvant_sees_formula elementary state)
set(zorvant_sees_screen state)
set(zorvant_sees_console screen)
set(zorvant_sees_solver state formula)
set(zorvant_sees_present console)
set(zorvant_sees_codec screen)
set(zorvant_sees_outputs screen)
set(zorvant_sees_terminal codec)
set(zorvant_sees_stability extended)
set(zorvant_sees_dialogue solver stability present)
set(zorvant_sees_browser codec)
set(zorvant_sees_main dialogue terminal outputs)
set(zorvant_sees_browser_main dialogue browser outputs)
# Only these include system (POSIX or C) headers; every other layer is plain C++.
set(zorvant_system_layers outputs terminal browser main browser_main)

# zorvant_layer_closure(<layer> <var>): every layer <layer> sees, directly or through others.
function(zorvant_layer_closure layer var)
  set(seen "")
  set(todo ${zorvant_sees_${layer}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${zorvant_sees_${next}})
    endif()
  endwhile()
  set(${var} ${seen} PARENT_SCOPE)
endfunction()
