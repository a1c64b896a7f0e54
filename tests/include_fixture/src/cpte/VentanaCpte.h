// Fixture: a shared contract header, open to the libraries that list its library.
