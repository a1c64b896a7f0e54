// The link of this point of sale to the cloud service and to the central point of sale: the
// installation's FTP account and central-server data taken from the cloud database, the
// replenishment-order voucher type of this PC's point of sale, and the copy of a saved order to
// the central point of sale's database.
#pragma once
#include <QString>
#include <functional>

namespace OrvoCloud {

// Asks the cloud database (gDBRemota, by the central-server settings) for the account of the
// main-database setting CUENTA_NUBE and stores the answer as statistics settings of group "VPS":
// FTP_CODIGOCTA, FTP_SERVER, FTP_USER, FTP_PASS (its value kept as the installation secret
// FTP_PASS, the row written empty), and from the cloud's register of points of sale the row of
// TPV_CODIGO: COD_CLIENTE_TPV, BASE_SERVER_TPV, SERVER_REMOTO_TPV, NOMBRE_REMOTO_TPV. Says nothing:
// a blank account, a cloud that does not answer or an unknown account leave the settings as they
// were; each failed step leaves one line in the error log.
void ObtieneDatosNube();

// True when the voucher type "NP" of this PC's point of sale (TPV_SUCURSAL) exists or has just
// been added; false for a blank point of sale, one that is not a number, or a refused row.
bool VerificaCpteReposicion();

// Copies the stored order (type and 13-character number) to the central point of sale, in one
// transaction there: its units the central database lacks, its header rows and its lines, each
// row as an order of this branch's account there (COD_CLIENTE_TPV). True when it was copied.
// HuboError is set when the central database refused the copy or already holds that key for
// another account; it is never set back to false.
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& HuboError);

// How provisioning opens the statistics database again first (ConectaBaseEstadistica); tests
// keep the one they opened.
std::function<void()>& ReabreEstadisticas();

}  // namespace OrvoCloud
