// Operating period and voucher letter. Every step runs with errors ignored: a failing step is
// skipped and the next one runs.
#include "accounting/ast.h"
#include "common/ModGlobal_Servidor.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"

namespace ast {

namespace {

// Start value of both bounds in ValidaFechaOperativa, kept when a setting can't be converted.
QDateTime FechaCero() { return vb::DateSerial(1899, 12, 30); }

int IgnoraError(const vb::VbError&) { return vb::TrapIgnore; }

// The tax agency's code (CODIGO_AFIP) of a customer's VAT condition; 0 when the row has none.
int CodigoAfipCondicion(const QString& CondIva) {
    if (CondIva.trimmed().isEmpty()) return 0;
    // Pads the condition on the left with blanks to four characters, so "1" is looked up as "
    // 1"; a longer text is not cut.
    const QString codigo = QStringLiteral("%1").arg(CondIva.trimmed(), 4);
    // A text that is no integer also converts to 0, so the caller falls back to its rules by
    // condition number.
    return ModGlobal::gDB
        ->DatosTabla(QStringLiteral("TA_CONDIVA"), codigo, QStringLiteral("CODIGO_AFIP"), QStringLiteral("CODIGO"),
                     ado::adBSTR, QString(), true, true)
        .trimmed()
        .toInt();
}

}  // namespace

// Each read, conversion and the comparison is a step of its own, so one bad setting doesn't stop
// the rest. The effect differs by side: without a valid FECHAOPERDESDE the lower bound drops to
// 1899 and stops limiting present-day dates, while without a valid FECHAOPERHASTA the upper bound
// is 1899 and they are all refused.
bool ValidaFechaOperativa(const QDateTime& Fecha) {
    QString desde, hasta;
    QDateTime inicio = FechaCero(), fin = FechaCero();
    bool resultado = false;
    const QString titulo = QStringLiteral("AVISO AL OPERADOR");
    vb::RunTrapped(
        {
            [&] {
                desde = ModGlobal::Cfg(QStringLiteral("FECHAOPERDESDE"));
                if (!vb::IsDate(vb::Variant(desde)))
                    ui::MsgBox(QStringLiteral("Verifique la configuración FECHA DESDE en Fechas Operativas Posibles"),
                               ui::vbCritical | ui::vbOKOnly, titulo);
            },
            [&] {
                hasta = ModGlobal::Cfg(QStringLiteral("FECHAOPERHASTA"));
                if (!vb::IsDate(vb::Variant(hasta)))
                    ui::MsgBox(QStringLiteral("Verifique la configuración FECHA HASTA en Fechas Operativas Posibles"),
                               ui::vbCritical | ui::vbOKOnly, titulo);
            },
            [&] { inicio = vb::CDate(vb::Variant(desde)); },
            [&] { fin = vb::CDate(vb::Variant(hasta)); },
            [&] { resultado = Fecha >= inicio && Fecha <= fin; },
        },
        IgnoraError);
    // Stays false if the comparison was never reached. The time of day counts: with an upper bound
    // of 31/12/2024, that day at 10:00 is already outside.
    return resultado;
}

// Everything runs as one trapped step, so an error in the table lookup or the server clock leaves
// the letter empty; callers must be ready for "".
QString ObtieneLetraCpte(const QString& CondIvaEmpresa, const QString& CondIvaCliente) {
    QString letra;
    vb::RunTrapped(
        {
            [&] {
                const double empresa = vb::Val(CondIvaEmpresa);
                const double cliente = vb::Val(CondIvaCliente);
                // The agency's receiver conditions that take letter A: registered (1), the
                // monotributo ones (6, 13, 16).
                const int afip = empresa == 1 ? CodigoAfipCondicion(CondIvaCliente) : 0;
                if (empresa != 1) {
                    letra = QStringLiteral("C");
                } else if (afip != 0) {
                    // The agency's code wins over the customer's own number: condition 2 with code
                    // 5 gets "B", though without a code it would get "A".
                    letra = afip == 1 || afip == 6 || afip == 13 || afip == 16 ? QStringLiteral("A") : QStringLiteral("B");
                } else if (cliente <= 2) {
                    // A blank condition counts as 0 and so lands here too.
                    letra = QStringLiteral("A");
                } else if (cliente == 5) {
                    // Since 1 July 2021 these customers take letter A.
                    const QDateTime cambio = vb::DateSerial(2021, 7, 1);
                    // The server's present time decides, not the voucher's date, which this
                    // function doesn't receive.
                    letra = ModGlobal::FechaHoraServidor() < cambio ? QStringLiteral("B") : QStringLiteral("A");
                } else {
                    letra = QStringLiteral("B");
                }
            },
        },
        IgnoraError);
    return letra;
}

}  // namespace ast
