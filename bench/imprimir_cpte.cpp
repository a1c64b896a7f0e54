// Printing a stored electronic invoice B of 30 lines in three copies to the file destination, on
// the demo shop (SQLite): the print data, the print driver and the program's report engine up to
// the PDF written, the forms as the program installs them. Run by hand: bench_imprimir_cpte; the
// goal is a median of at most 250 ms per print in a Release build.
#include "Entorno.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "printing/InstalaFormularios.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "printing/MotorReportesQt.h"
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

const int kLineas = 30;
const QString kClave = "009900000700B";

// Invoice B 0099-00000700 with its CAE: 30 lines of the demo's articles, one of each at its price.
void Crece(ado::Connection& c) {
    QString sql;
    for (int i = 1; i <= kLineas; ++i) {
        const QString articulo = QString::number(1000 + (i - 1) % 10 + 1).rightJustified(25);
        sql += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, "
                       "IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, "
                       "Total, TotalFinal, Exento, IdLista, AlicIVA, IdCaja, Secuencia, IdDeposito, CANTIDADPREPARADA, "
                       "CANTIDADAFACTURAR, CANTIDADPREPARADAUD) VALUES ('FC  ', '%1', 0, '%2', 'Artículo de la línea "
                       "%3', 'UN  ', 'UN  ', 1, 1, 1, 500, 1210, 1000, 1210, 1210, 0, '   1', 21, '   1', %3, '   1', "
                       "0, 0, 0)\n")
                   .arg(kClave, articulo)
                   .arg(i);
    }
    c.Execute(sql +
              QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, DOMICILIO, "
                      "Localidad, CodigoPostal, DOCUMENTOTIPO, DOCUMENTONUMERO, IdDeposito, IdLista, CondicionIva, "
                      "IDCOND_CPRA_VTA, idmotivocpravta, Importe, Importe_S_IVA, ImporteInsumos, AlicIva, ImporteIVA, "
                      "NetoGravado, Moneda, USUARIO, UNEGOCIO, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '%1', "
                      "0, '20250314', '1', 'CONSUMIDOR FINAL', 'Mostrador', 'Córdoba', '5000', '  99', '0', '   1', "
                      "'   1', '   3', '   1', '   1', 36300, 30000, 30000, 21, 6300, 30000, '   1', 'admin', '   1', "
                      "'0099', '00000700', 'B', 0)\n"
                      "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE, VENCIMIENTO_CAE, "
                      "TIPO_AFIP, PUNTO_VENTA, NUMERO_AFIP, RESULTADO, IMPORTE, SIN_COMPROBANTE) VALUES ('FC  ', '%1', "
                      "'75114123456789', '20250314', '20250324', 6, 99, 700, 'A', 36300, 0)\n"
                      "UPDATE TA_CONFIGURACION SET Valor = '3' WHERE Clave = 'copias_efactura'\n")
                  .arg(kClave));
}

void BM_ImprimeFacturaTresCopias(benchmark::State& state) {
    static BaseDemo base(Crece);
    static bool instalado = false;
    if (!instalado) {
        printing::InstalaFormularios();
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=bench";
        instalado = true;
    }
    printing::MotorReportesQt motor;
    SetMotorReportes(&motor);
    const QString pdf = base.carpeta.path() + "/factura.pdf";
    motor.SetOpcion("PrintFileName", pdf);
    motor.SetOpcion("PrintFileType", "PDF");
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        QString tc = "FC";
        ModGlobal::GeneraAuxiliarComprobantes(tc, "0099", "00000700", "B", "0", 3, "", "", "", "", "", "", "", false);
        QStringList orden{QString()};
        QString seleccion;
        int16_t destino = static_cast<int16_t>(motor.DestinoArchivo());
        bool esContable = false;
        ModGlobal::ImprimirComprobante("FC", kClave, "0", "", orden, seleccion, {QString()}, destino, false, "", "",
                                       esContable, false);
        bytes = QFileInfo(pdf).size();
    }
    SetMotorReportes(nullptr);
    if (bytes == 0) state.SkipWithError("no PDF was written");
    state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_ImprimeFacturaTresCopias)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(smoke::On() ? 1 : 10)
    ->ReportAggregatesOnly(!smoke::On());

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
