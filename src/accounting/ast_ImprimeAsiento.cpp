// Showing or printing a voucher's accounting entry through the report engine: the report by
// kind, the record selection on MV_ASIENTOS, the destination and the company's formula.
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "common/MotorReportes.h"

namespace ast {

// Builds the selection, picks the report and hands both to the shared report engine. With a period
// other than zero, MesOperativo and NroAsiento enter the selection without quotes, so they must
// then hold numbers and not be empty.
void ImprimeAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                    const QString& MesOperativo, const QString& NroAsiento, const vb::Variant& Periodo,
                    bool ConCCosto, bool PorPantalla, bool Formato80mm) {
    const DB_Dll& db = ModGlobal::gDB.Get();
    const auto texto = [&db](const QString& valor) { return db.SQLValue(vb::Variant(vb::Trim(valor)), QStringLiteral("'")); };
    // Every condition starts with " AND ", so the key can be appended straight after the period
    // condition.
    const QString clave = QStringLiteral(" AND {MV_ASIENTOS.TC} = ") + texto(TC) +
                          QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + texto(Sucursal) +
                          QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + texto(Numero) +
                          QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + texto(Letra);
    QString seleccion;
    // Period zero means the entry is found by its voucher alone; otherwise period, month and entry
    // number narrow the selection as well.
    if (vb::CDbl(Periodo) == 0) {
        seleccion = clave.mid(5);   // the voucher key alone, without its leading " AND "
    } else {
        seleccion = QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + db.SQLValue(Periodo, QStringLiteral("'")) + clave +
                    QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + MesOperativo +
                    QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + vb::Trim(NroAsiento);
    }
    MotorReportes& motor = gReportes();
    motor.SetDestino(PorPantalla ? motor.DestinoPantalla() : motor.DestinoImpresora());
    motor.SetSiNo(true);
    QString reporte = QStringLiteral("Asientos"), subreporte;
    // Cost centres take precedence: with both flags set, the 80 mm report is not used. Only this
    // report has a subreport; for the others the name stays empty.
    if (ConCCosto) {
        reporte = QStringLiteral("AsientoCCosto");
        subreporte = QStringLiteral("AsientoSueldosCC");
    } else if (Formato80mm) {
        reporte = QStringLiteral("Asientos_80mm");
    }
    // The lists have a fixed number of places, and the unused ones are passed as empty strings.
    const QStringList formulas{QStringLiteral("EMPRESA = '") + ModGlobal::Cfg(QStringLiteral("NOMBRE")) + "'",
                               QStringLiteral("ENQUEMONEDA = '1'"), QString(), QString(), QString()};
    motor.Imprimir(reporte, QStringList{QString()}, seleccion, ModGlobal::gDSN, formulas,
                   QStringList{subreporte, QString(), QString()});
    motor.Finaliza(10);
}

}  // namespace ast
