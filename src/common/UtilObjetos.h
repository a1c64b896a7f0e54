// Objects of the utility library that the program only creates and releases: controls helper,
// the D6 helper and the query viewer. They hold nothing yet.
#pragma once

class UtilControles {};

class UtilD6 {};

class VisorConsulta {};
