// What the sections of the print-data builder share: the values of the voucher being printed,
// the station's key, the runner of a section's steps with the builder's error policy, and the
// sections themselves (one file each group: rows of the voucher, tasks and other concepts,
// articles and pending order lines).
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"

namespace datosimpresion {

// The values of one call and of the voucher of the current pass.
struct Cpte {
    QString TC;                     // filled to four characters
    int16_t LineasSeparacion = 1;   // rows of a section-title block
    bool OcultaImportesOT = false;  // "NoMostrarImportesEnOT"
    QString ModoLogo = QStringLiteral("NO");
    ado::Recordset* Rs = nullptr;  // the voucher's row of V_MV_CPTE
    QString CAE;
    bool EsFCE = false;
    QString Moneda;
    QString ImporteLetras;
    QString Sucursal, Numero, Letra, IdComplemento;
    QString FiltroComprobante;  // " WHERE TC = … AND IDCOMPROBANTE = … AND IDCOMPLEMENTO = …"

    QString IdComprobante() const { return Sucursal + Numero + Letra; }
};

// Computer name, "|" and user name, trimmed, case kept: the key of the station's rows.
QString UsuarioImpresion();
// "USUARIO = … AND TC = … AND IDCOMPROBANTE = … AND IDCOMPLEMENTO = …": the voucher's rows.
QString CondicionFilas(const Cpte& c);

// The key values of a print row written by hand: station, type, voucher id and complement, each
// between apostrophes.
QString ValoresClave(const Cpte& c);

// Runs the steps of one section. A step that fails is noted in the error log and skipped; the
// generic failure (E_FAIL) ends the section there. False when the section was ended so.
bool CorreSeccion(const QString& seccion, const std::vector<vb::TrappedStep>& pasos);
// One line in the error log naming the builder, the section and what failed.
void Anota(const QString& seccion, const QString& mensaje);
// Runs one statement at once on the main connection; when the connection's error list is not
// empty afterwards its first error is noted. True when the list is empty.
bool Ejecuta(const QString& seccion, QString sql);
// Opens a reading on the main connection, read-only and forward-only; true when it has a row.
bool Abre(QString sql, ado::Recordset& rs);
// A field's value as text, Null as empty.
QString Texto(ado::Recordset& rs, const QString& campo);
// The print row inserted last on the main connection gets `texto` in `columna`, written through
// an updatable recordset (a text holding an apostrophe).
void CompletaUltimaFila(const QString& columna, const QString& texto);
// Codes and setting values compared as the builder compares them: case and trailing fill blanks
// ignored.
bool Igual(const QString& a, const char* b);

// The pairs of a line row: one pair added to ModGlobal::gCamposSQL; the list started again with
// the key pairs and the row's kind (the complement as a number); the INSERT of the pairs
// gathered, which empties them (true when the connection reports no error).
void Par(const QString& columna, const QString& valor);
void ParesClave(const Cpte& c, const char* tipo);
bool InsertaPares(const QString& seccion);
// The pairs Columna9 to Columna15 of an article line: serials, discount, taxes, control kind,
// quantity in its unit, base unit and equivalence.
void ParesSeriesYUnidades(ado::Recordset& rs);
// An amount as the print rows show it: the configured decimals, no grouping.
QString Importe(const QString& texto);
// A budget ("PR") or a work order ("OT"): its sections are captioned as work to do.
bool EsPresupuestoUOrden(const Cpte& c);

// The sections, in the order a voucher runs them.
void CalculaImporteLetras(Cpte& c);
void FilaEncabezado(const Cpte& c);
void FilaQR(const Cpte& c);
void FilasTareas(const Cpte& c);
void FilasArticulos(const Cpte& c);
void FilasPendientes(const Cpte& c);
void FilasOtrosConceptos(const Cpte& c);
void FilaPie(const Cpte& c);
void ActualizaImporteLetras(const Cpte& c);
void CopiaEncabezado(const Cpte& c);
// The section-title block a line section writes before its first line.
void BloqueTitulo(const Cpte& c, const QString& titulo);

#ifdef KR_FAULT_INJECTION
// For tests only: called before each step of a section with its name and the step's; what it
// throws is what the step raised.
std::function<void(const QString& seccion, const QString& paso)>& AntesDePaso();
#endif

}  // namespace datosimpresion
