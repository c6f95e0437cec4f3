# The one set of sanitizers: the tests under .ci/sanitize and the fuzz targets both use it.
# Beyond address and undefined: a real converted to an integer it does not fit, and a division
# by zero that no fault check stood in front of.
set(ZORVANT_SANITIZERS address,undefined,float-cast-overflow,float-divide-by-zero)
