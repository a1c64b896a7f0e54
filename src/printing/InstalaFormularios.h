// The shipped forms in the program folder: every file the program carries under its resource
// prefix /formularios (the voucher forms, the electronic ones in efactura/, the agency picture
// AFIP.PNG) is copied there when no file of that name exists, whatever its letter case; a file the
// shop has, changed or not, is never replaced. On a demo database the demo shop's logo goes into
// imagenes/logo.jpg the same way.
#pragma once

namespace printing {

// Installs what is missing; reads the main connection (already open) to tell a demo database.
// Never raises: a file that cannot be written is noted in the error log.
void InstalaFormularios();

}  // namespace printing
