// Vouchers other than the one on screen: the action row a save leaves in V_MV_CPTEACCIONES, the
// voucher picker, and the vouchers generated from a voucher (those whose origin fields name it).
// Every value goes into the statements as a literal with its apostrophes doubled.
#include "ClsCmnCptes.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include <memory>
#include <vector>

namespace {

using ModGlobal::gCamposSQL;

QString TextoCampoCpte(const QString& valor) { return ModGlobal::gDB->SQLValue(valor, QStringLiteral("'")); }

// Trims before padding to four, so that "FC" and " FC " come out as the same key. The action row
// and the origin lookup both take the type in this form.
QString TipoCuatro(const QString& TC) { return UtilTexto().Rellena(vb::Trim(TC), 4); }

// The vouchers that name this one as their origin; the complement only when given.
QString GeneradosDesde(const QString& TC, const QString& SucNroLetra) {
    // The statement stops inside its WHERE clause, without an ORDER BY, so that a caller can
    // append further conditions starting with " AND ". Voided vouchers are still included at this
    // point.
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = ") +
           ModGlobal::LiteralSQL(TipoCuatro(TC)) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
           ModGlobal::LiteralSQL(vb::Trim(SucNroLetra));
}

}  // namespace

// Writes one action row in small trapped steps: name the columns, compute each value on its own,
// build the INSERT, then run it or hand it back. The steps work on the global gCamposSQL, so
// nothing else may refill it between the first step and the build.
void ClsCmnCptes::ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                  bool lEsAlta, bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL,
                                  const vb::Variant& NroAsiento) {
    // An error is passed over and the next step runs, so the caller gets no sign from here that
    // the row was not written.
    const auto pasaDeLargo = [](const vb::VbError&) { return vb::TrapIgnore; };
    // A value that cannot be computed stays empty, and the database refuses the statement.
    const auto valor = [](int i, const std::function<QString()>& f) {
        // The index is the column's position in the campos list below, from 0 for TC to 8 for
        // NUMEROASIENTO.
        return [i, f] { gCamposSQL[static_cast<size_t>(i)].Valor = f(); };
    };
    QString sql;
    vb::RunTrapped(
        {
            [] {
                // Replaces whatever an earlier statement left in the global list with nine blank
                // entries. The count has to match the names below and the indexes 0 to 8 of the
                // value steps.
                gCamposSQL.assign(9, {});
                const char* campos[] = {"TC", "IdComprobante", "IdComplemento", "Tipo_accion", "FECHAHORA",
                                        "Usuario", "PC", "SYSTEMUSER", "NUMEROASIENTO"};
                for (size_t i = 0; i < gCamposSQL.size(); ++i) gCamposSQL[i].Campo = QString::fromLatin1(campos[i]);
            },
            valor(0, [&] { return TextoCampoCpte(TipoCuatro(TC)); }),
            valor(1, [&] { return TextoCampoCpte(SucNroLetra); }),
            // The complement is written as the whole number it holds, never as the caller's text.
            valor(2, [&] { return QString::number(vb::CLng(vb::Variant(IdComplemento))); }),
            valor(3, [&] {
                // The insert flag wins over the modification flag: both set give "A", and neither
                // set gives "B".
                return TextoCampoCpte(lEsAlta ? QStringLiteral("A") : lEsModificacion ? QStringLiteral("M") : QStringLiteral("B"));
            }),
            valor(4, [] { return TextoCampoCpte(vb::Format(vb::Now(), ModGlobal::FmtFechaHora())); }),
            valor(5, [] { return TextoCampoCpte(ModGlobal::gUsuarioLogeado); }),
            valor(6, [] { return TextoCampoCpte(UtilSistema().NombreEquipo()); }),
            valor(7, [] { return TextoCampoCpte(ModGlobal::NombreEjecutable()); }),
            valor(8, [&] { return ModGlobal::gDB->SQLValue(NroAsiento, QStringLiteral("@")); }),
            [&] {
                sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
                ModGlobal::ArmaValoresInsert(sql, gCamposSQL, true);
            },
            [&] {
                // When only the text is wanted, nothing is executed here and running it is left to
                // the caller; otherwise SentenciaSQL stays as it came in.
                if (GeneraSentencia)
                    SentenciaSQL = sql;
                else
                    ModGlobal::gDB->EjecutaConsultaSQL(sql);
            },
        },
        pasaDeLargo);
}

// Shows the picker modally and copies its three results out in separate steps, so that a copy that
// fails and is ignored does not keep the others from being made.
void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& Respuesta, const QString& filtro,
                                      QString& IdComplemento, QString& Proveedor) {
    // A fresh dialog for every call, released when the call ends.
    std::unique_ptr<FrmConsComprobantes> dialogo;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Prepara"),
         [&] {
             dialogo = std::make_unique<FrmConsComprobantes>();
             dialogo->TC = TC;
             dialogo->filtro = filtro;
             // Cleared before the dialog is shown, so that a number found in it afterwards was set
             // while it was up.
             dialogo->NroComprobante.clear();
         }},
        {QStringLiteral("Muestra"),
         [&] {
             FrmConsComprobantes* d = dialogo.get();
             ui::Op().ShowModal(QStringLiteral("FrmConsComprobantes"), d, [d] { return d->exec(); });
         }},
        {QStringLiteral("Respuesta"), [&] { Respuesta = dialogo->NroComprobante; }},
        {QStringLiteral("IdComplemento"), [&] { IdComplemento = dialogo->IdComplemento; }},
        {QStringLiteral("Proveedor"), [&] { Proveedor = dialogo->Proveedor; }},
        {QStringLiteral("Libera"), [&] { dialogo.reset(); }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ConsultaComprobante"));
    });
}

// Asks only whether a matching row exists. With TenerEnCuentaAnulados voided vouchers count too;
// without it, a voucher whose generated vouchers are all voided reads as unrelated.
bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
    QString sql = GeneradosDesde(TC, SucNroLetra) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") +
                  ModGlobal::LiteralSQL(Complemento) + QStringLiteral(" ");
    if (!TenerEnCuentaAnulados) sql += QStringLiteral(" AND ANULADA = 0");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const bool hay = !rs.EOF_();
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

// The complement is not part of this condition, so vouchers generated from different complements
// of the same type and number are summed together. Voided ones stay out.
vb::Currency ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
    QString sql = GeneradosDesde(TC, SucNroLetra) + QStringLiteral(" AND ANULADA = 0");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    vb::Currency total;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant importe = rs.Fields(QStringLiteral("Importe")).Value;
        // A Null amount is skipped, since it has no value to convert: 100, Null and 50.25 add up
        // to 150.25.
        if (!vb::IsNull(importe)) total += vb::CCur(importe);
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return total;
}

