// Reopening a stored pending-differences entry: its rows read first and checked, then the header,
// the motive, the state and the lines put back into the boxes (each account validated as if the
// operator had typed it), the key locked.
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QHash>
#include <cmath>

namespace {

using Fila = QHash<QString, vb::Variant>;   // column names upper-cased

// Visual Basic's runtime numbers for "Invalid use of Null" and "Invalid property value". Raised as
// VbError, they reach TratamientoErrores through the same handler as a database failure.
constexpr int kErrorUsoInvalidoDeNull = 94;
constexpr int kErrorFueraDeRango = 380;

// The name is upper-cased because the reading step stores its keys that way, so callers may write
// "numero asiento" or "DEBE-HABER" alike. A column the row does not have gives a default Variant
// instead of an error.
vb::Variant ValorColumna(const Fila& f, const char* nombre) { return f.value(QString::fromLatin1(nombre).toUpper()); }

// A column that has to hold a value (the entry number, the supplier): a null cannot become text.
QString Obligatorio(const Fila& f, const char* nombre) {
    const vb::Variant v = ValorColumna(f, nombre);
    if (vb::IsNull(v)) throw vb::VbError(kErrorUsoInvalidoDeNull, QStringLiteral("Uso no válido de Null"));
    return vb::CStr(v);
}

}  // namespace

// IdCpte is cut by position: four characters of branch, eight of number, one of letter, so
// "000100001234A" gives "0001", "00001234" and "A". The steps share filas and fin, and the check
// comes before the first change to a control, so a refused entry leaves the window as it was.
void FrmAsientoNDPRoNCPE::CargarParaModificar(const QString& TComp, const QString& IdCpte) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    std::vector<Fila> filas;
    bool fin = false;
    const auto texto = [&](const Fila& f, const char* nombre) { return util.TextoCampo(ValorColumna(f, nombre)); };

    std::vector<vb::TrappedStep> pasos = {
        {"Lectura",
         [&] {
             // Empties what a failed read may have left, so that running the step again does not
             // hold the same rows twice.
             filas.clear();
             // The order by SECUENCIA matters twice: the first row is later taken as the header,
             // and a row's position decides the line it goes back to.
             QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS with(nolock) WHERE TC = ") +
                           ModGlobal::LiteralSQL(TComp) + QStringLiteral(" AND SUCURSAL = ") +
                           ModGlobal::LiteralSQL(IdCpte.mid(0, 4)) + QStringLiteral(" AND NUMERO = ") +
                           ModGlobal::LiteralSQL(IdCpte.mid(4, 8)) + QStringLiteral(" AND LETRA = ") +
                           ModGlobal::LiteralSQL(IdCpte.mid(12, 1)) + QStringLiteral(" ORDER BY SECUENCIA");
             ado::Recordset rs;
             db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
             // State is tested before EOF_ because asking a closed recordset for its end raises an
             // error in ADO. The rows are copied to memory, so the recordset is already closed
             // when the later steps work on them.
             for (; rs.State() != ado::adStateClosed && !rs.EOF_(); rs.MoveNext()) {
                 Fila f;
                 for (int i = 0; i < rs.FieldCount(); ++i) f.insert(rs.Fields(i).Name.toUpper(), rs.Fields(i).Value);
                 filas.push_back(std::move(f));
             }
             db.CierraRecordset(rs);
         }},
        {"Revision",
         [&] {
             // Twelve lines, the VAT one last: an entry with more rows, or a row with no side,
             // does not fit the window and is not loaded.
             int lineas = 0;
             bool ladoValido = true;
             for (const Fila& f : filas) {
                 if (texto(f, "NroCai").compare(QLatin1String("ESIVA"), Qt::CaseInsensitive) != 0) ++lineas;
                 const QString lado = texto(f, "DEBE-HABER").trimmed().toUpper();
                 if (lado != QLatin1String("D") && lado != QLatin1String("H")) ladoValido = false;
             }
             // The VAT row is not in the count, so eleven ordinary rows plus one ESIVA row pass
             // and fill the twelve lines, while twelve ordinary rows are refused. An entry with no
             // rows passes too, and the steps that fill the boxes then find nothing to do.
             if (lineas <= 11 && ladoValido) return;
             ui::MsgBox(QStringLiteral("El asiento ") + TComp.trimmed() + QLatin1Char(' ') + IdCpte +
                            QStringLiteral(" no puede modificarse en esta ventana: tiene más líneas de las que admite o "
                                           "una línea sin lado Debe/Haber."),
                        ui::vbCritical, QStringLiteral("Aviso al operador..."));
             fin = true;
         }},
        {"Ventana",
         [&] {
             TC = QStringLiteral("NCPE");
             CmbTC->AddItem(QStringLiteral("NC Pendiente"));
             if (!mCargado) Form_Load();
             // ActualizarDatos tests this flag to delete the stored rows and to write the real
             // entry number instead of a placeholder.
             mEsModificacion = true;
             CmbTC->SetListIndex(0);
             CmbTC->SetEnabled(false);
             Haber(1)->SetEnabled(true);
         }},
        {"Cabecera",
         [&] {
             if (filas.empty()) return;
             // The first row stands for the header because the save writes CabCuenta only on the
             // first row of an entry.
             const Fila& f = filas.front();
             FechaFac = texto(f, "fecha");
             UnegFac = texto(f, "UNegocio");
             AstNumero = Obligatorio(f, "numero asiento");
             mDebeHaber = texto(f, "DEBE-HABER").trimmed().toUpper();
             mCodProveedor = Obligatorio(f, "CabCuenta");
             // The origin and the rate the caller did not give come from the stored entry, so that the
             // save addresses the supplier return it answers.
             if (Tc_O.trimmed().isEmpty() && Cpte_O.trimmed().isEmpty()) {
                 Tc_O = texto(f, "Tc_Origen").trimmed();
                 Cpte_O = texto(f, "CPTE_ORIGEN").trimmed();
             }
             if (TasaIVA.trimmed().isEmpty()) TasaIVA = texto(f, "LIVA_ALICIVA");
             Caja(QStringLiteral("SUCURSAL"))->SetText(IdCpte.mid(0, 4));
             Caja(QStringLiteral("NUMERO"))->SetText(IdCpte.mid(4, 8));
             Caja(QStringLiteral("LETRA"))->SetText(IdCpte.mid(12, 1));
             Caja(QStringLiteral("FECHA"))->SetText(texto(f, "fecha"));
             Caja(QStringLiteral("CONCEPTO"))->SetText(texto(f, "Detalle"));
             Caja(QStringLiteral("MOTIVO"))->SetText(texto(f, "idmotivo").trimmed());
             // The save deletes the stored rows by the branch, number and letter read from these
             // boxes, so an edited key would aim the DELETE at another entry.
             for (const char* c : {"SUCURSAL", "NUMERO", "LETRA", "FECHA"}) Caja(QString::fromLatin1(c))->SetEnabled(false);
             Caja(QStringLiteral("CONCEPTO"))->SetEnabled(true);
             // Estado holds the position in the state list, as the save writes it from ListIndex.
             // With five states the accepted values run from -1 (nothing chosen) to 4; a 5 raises
             // error 380 before the list is touched.
             const double estado = util.TextoADouble(texto(f, "Estado"));
             const int indice = static_cast<int>(std::lround(estado));
             if (indice < -1 || indice >= dpdEstadoNuevo->ListCount())
                 throw vb::VbError(kErrorFueraDeRango, QStringLiteral("Valor de propiedad no válido"));
             dpdEstadoNuevo->SetListIndex(indice);
         }},
    };
    pasos.push_back({"Lineas", [&] {
                         int contador = 0;
                         for (const Fila& f : filas) {
                             ++contador;
                             const bool iva = texto(f, "NroCai").compare(QLatin1String("ESIVA"), Qt::CaseInsensitive) == 0;
                             const int linea = iva ? 12 : contador;
                             ui::TextBox* cuenta = Cuenta(linea);
                             // The account has to be in its box before the simulated Return, as
                             // that is the text the key handler is given to validate.
                             cuenta->SetText(texto(f, "Cuenta"));
                             int tecla = ui::vbKeyReturn;
                             TxtFields_KeyDown(cuenta, tecla, 0);
                             // Whatever is not "D" goes to the credit box; the Revision step has
                             // already refused sides other than D and H.
                             const QString lado = texto(f, "DEBE-HABER").trimmed().toUpper();
                             (lado == QLatin1String("D") ? Debe(linea) : Haber(linea))->SetText(texto(f, "Importe"));
                         }
                     }});
    pasos.push_back({"Linea1", [&] { HabilitaLinea1(); }});
    vb::RunTrapped(
        pasos, [&] { return fin; },
        [](const vb::VbError& e, const vb::TrappedStep&) { return ModGlobal::gDB->TratamientoErrores(e); });
}
