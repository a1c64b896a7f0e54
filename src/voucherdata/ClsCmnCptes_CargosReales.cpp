// The real charges of a customer account: their open balance and the dialog that lists them.
#include "ClsCmnCptes.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_SQL.h"
#include "payment/FrmCtrlCargosReales.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

vb::Currency ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) {
    QString sql;
    ado::Recordset rs;
    vb::Currency importe;
    // The three steps share sql, rs and importe by reference, so these are declared outside the
    // trap and each step relies on what the one before it left there.
    const bool completo = vb::RunTrapped(
        {[&] {
             sql = QStringLiteral("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ") +
                   ModGlobal::LiteralSQL(Cuenta.trimmed());
         },
         [&] { ModGlobal::gDB->AbrirRecordset(sql, rs); },
         [&] {
             const vb::Variant suma = rs.Fields(QStringLiteral("Importe")).Value;
             // SUM over no matching rows still yields one row, holding NULL; an account without
             // charges therefore gives zero here instead of a failed conversion.
             importe = vb::IsNull(suma) ? vb::Currency() : vb::CCur(suma);
         }},
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("ImporteCargosReales@"));
        });
    ModGlobal::gDB->CierraRecordset(rs);
    // Zero also comes back when the steps did not complete, so it alone does not prove the account
    // has no balance.
    return completo ? importe : vb::Currency();
}

void ClsCmnCptes::ControlDeCargosReales(FrmCtrlCargosReales* FrmCtrlCargosReales, const QString& Cliente,
                                        const QString& Matricula) {
    // The pointer is used unchecked, so the caller must pass an existing dialog; both filters are
    // set before exec runs.
    FrmCtrlCargosReales->Cliente = Cliente;
    FrmCtrlCargosReales->Matricula = Matricula;
    ui::Op().ShowModal(QStringLiteral("FrmCtrlCargosReales"), FrmCtrlCargosReales,
                       [FrmCtrlCargosReales] { return FrmCtrlCargosReales->exec(); });
}
