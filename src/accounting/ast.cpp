// Operating period and voucher letter. Every step runs with errors ignored: a failing step is
// skipped and the next one runs.
#include "accounting/ast.h"
#include "common/ModGlobal_Servidor.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"

namespace ast {

namespace {

QDateTime FechaCero() { return vb::DateSerial(1899, 12, 30); }

int IgnoraError(const vb::VbError&) { return vb::TrapIgnore; }

}  // namespace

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
    return resultado;
}

QString ObtieneLetraCpte(const QString& CondIvaEmpresa, const QString& CondIvaCliente) {
    QString letra;
    vb::RunTrapped(
        {
            [&] {
                const double empresa = vb::Val(CondIvaEmpresa);
                const double cliente = vb::Val(CondIvaCliente);
                if (empresa != 1) {
                    letra = QStringLiteral("C");
                } else if (cliente <= 2) {
                    letra = QStringLiteral("A");
                } else if (cliente == 5) {
                    // Since 1 July 2021 these customers take letter A.
                    const QDateTime cambio = vb::DateSerial(2021, 7, 1);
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
