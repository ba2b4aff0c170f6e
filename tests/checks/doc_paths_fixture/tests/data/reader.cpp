// Reads tests/data/kept.input, which is here, and the picture tests/flat_tyre, a name with no
// extension and so no path; tests/data/gone.input is not here.
