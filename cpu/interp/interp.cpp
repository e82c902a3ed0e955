// Interpreter core: arrives with the interpreter's own module.
