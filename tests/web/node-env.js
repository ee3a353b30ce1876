// The unit tests under node see the environment CTest gives them, as on the desktop.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
