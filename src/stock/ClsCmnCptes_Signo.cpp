// The stock and VAT-book sign of a voucher type, the next automatic lot number, and whether a
// production order already has "spnl" rows naming it.
#include "stock/CmnCptesStock.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace CmnCptesStock {

namespace {

void Abre(const QString& consulta, ado::Recordset& rs) {
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

bool HayFila(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

}  // namespace

int ObtieneSignoComprobante(const QString& TC, bool LibroIVA, bool DebitoProveedor, std::optional<QString>* sistemaLeido) {
    int signo = 0;
    bool existe = false;
    ado::Recordset rs;
    const UtilTexto util;
    vb::RunTrapped(
        {
            [&] {
                Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO='") +
                         ModGlobal::Apostrofos(util.Rellena(vb::Trim(TC), 4)) + "'",
                     rs);
                existe = HayFila(rs);
                if (!existe)
                    ui::MsgBox(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"),
                               ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
            },
            [&] {
                if (!existe) return;
                const auto texto = [&](const char* campo) {
                    return vb::Trim(util.TextoCampo(rs.Fields(QString::fromLatin1(campo)).Value));
                };
                if (sistemaLeido) *sistemaLeido = util.TextoCampo(rs.Fields(QStringLiteral("SISTEMA")).Value);
                if (LibroIVA) {
                    const vb::Variant valor = rs.Fields(QStringLiteral("Signo")).Value;
                    const bool nulo = vb::IsNull(valor) || util.TextoCampo(valor).trimmed().isEmpty();
                    if (MismoTexto(TC, "ND")) {
                        signo = DebitoProveedor ? -1 : 1;
                    } else if (UnoDe(TC, {"FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC"})) {
                        signo = 1;
                    } else if (!nulo) {
                        signo = util.ValorEntero(util.TextoCampo(valor));
                    } else if (UnoDe(TC, {"NC", "NCC", "LNCC", "NCP", "NCCP"})) {
                        signo = -1;
                    } else {
                        const QString sistema = texto("Sistema"), dh = texto("DebeHaber");
                        const bool ventas = MismoTexto(sistema, "Zureri") || MismoTexto(sistema, "VENTAS");
                        signo = ((ventas && MismoTexto(dh, "H")) || (MismoTexto(sistema, "Compras") && MismoTexto(dh, "D"))) ? -1 : 1;
                    }
                } else {
                    const QString es = texto("ES");
                    if (MismoTexto(es, "E")) signo = 1;
                    else if (MismoTexto(es, "S")) signo = -1;
                    else if (UnoDe(TC, {"IR", "AJP", "FCC", "NDC", "LNDC", "FPC", "NC", "RMC"})) signo = 1;
                    else if (UnoDe(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "LNCC", "RM", "TR"})) signo = -1;
                    else signo = 0;
                }
                if (signo == 0) signo = 1;
            },
        },
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ObtieneSignoComprobante%"));
        });
    ModGlobal::gDB->CierraRecordset(rs);
    return signo;
}

QString ObtieneLoteAutomatico() {
    ado::Recordset rs;
    Abre(QStringLiteral("SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') "), rs);
    const UtilTexto util;
    vb::Currency maximo;
    if (HayFila(rs)) {
        const vb::Variant valor = rs.Fields(QStringLiteral("Maximo")).Value;
        if (!vb::IsNull(valor)) maximo = util.TextoACurrency(util.TextoCampo(valor));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    // Past the lots the saves took: one whose stock rows went away stays used.
    const vb::Currency tomado = vb::Currency::FromInt(ast::UltimoNumeroTomado(ast::kSerieLote));
    if (tomado > maximo) maximo = tomado;
    return vb::Trim((maximo + vb::Currency::FromInt(1)).ToString());
}

bool TieneSPNL(const QString& Tcp, const QString& IdCptep) {
    ado::Recordset rs;
    Abre(QStringLiteral("Select * from v_mv_stock where tc = 'spnl' and tc_origen = '") + ModGlobal::Apostrofos(Tcp) +
             QStringLiteral("' and idcomprobante_origen = '") + ModGlobal::Apostrofos(IdCptep) + "'",
         rs);
    const bool hay = HayFila(rs);
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

}  // namespace CmnCptesStock
