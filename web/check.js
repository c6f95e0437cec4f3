// The page's check of its input function: the program's own command line, asked in an instance
// of the module that runs nothing else (it never runs main), so the grammar, its limits and its
// words are the program's and the running run is never touched.
'use strict';

(() => {
  // `module`: an instance of the program's module created with noInitialRun. The checker gives
  // what the program says when it refuses `--input TEXT` (its first line), or '' when it takes
  // the formula.
  function formulaChecker(module) {
    return (text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      try {
        module.stringToUTF8(text, at, size);
        return module.UTF8ToString(module._zorvant_check_formula(at));
      } finally {
        module._free(at);
      }
    };
  }

  // A field of blanks alone means the built-in function: the page gives the program no formula.
  const isBuiltIn = (text) => /^[ \t]*$/.test(text);

  const api = { formulaChecker, isBuiltIn };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else window.zorvantCheck = api;
})();
