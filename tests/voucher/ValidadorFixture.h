// The field validator on the demo shop: a voucher window built and never shown, its settings
// read, its article grid with one empty line; a header box or an article cell is given a text
// and validated, and the outcome is whether the field passed.
#pragma once
#include "VoucherFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "data/ModGlobal_Cfg.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"

namespace vouchertest {

// Columns of the article grid until its layout is built with the window.
constexpr int kColumnasArticulos = 105;

// The type box holding the one voucher type `tc`, chosen, as the type list writes it.
inline void PoneTipo(FrmMvVentas& w, const QString& tc) {
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba " + tc.leftJustified(4));
    w.CmbTC->SetListIndex(0, false);
}

class ValidadorTest : public VoucherDbTest {
protected:
    // The window's settings as a new voucher reads them, and the article grid with its heading
    // row and one line, the current cell in that line.
    static void Prepara(FrmMvVentas& w) {
        voucher::LeeOpcionesVentana(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(kColumnasArticulos);
        g.SetRows(2);
        g.SetFixedRows(1);
        g.SetRow(1);
        g.SetCol(0);
        // The task and other-concept grids the voucher totals walk, empty.
        for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid1, ColTareas::Columnas},
                                        std::pair{w.MSFlexGrid3, ColOtrosConceptos::Columnas}}) {
            grilla->SetCols(columnas);
            grilla->SetRows(2);
            grilla->SetFixedRows(1);
        }
    }
    // Prepara, and the header of a sale as a new voucher shows it on the demo shop: the general
    // price list, its first price class, a final consumer.
    static void PreparaVenta(FrmMvVentas& w) {
        Prepara(w);
        w.Campo(QStringLiteral("IDLISTA"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("CLASEPR"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("CONDICIONIVA"))->SetText(QStringLiteral("5"));
        // Read when the window starts: the general rate and whether typed prices are final.
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI(QStringLiteral("PreciosFinales"));
    }
    // The task and other-concept grids with their columns and no line, as the layout leaves them
    // (the running total reads them).
    static void OtrasGrillasSinLineas(FrmMvVentas& w) {
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(1);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(1);
    }
    // Validates the header box of `campo` holding `texto`; true when the field passed.
    static bool ValidaCaja(FrmMvVentas& w, const QString& campo, const QString& texto) {
        ui::TextBox* caja = w.Campo(campo);
        EXPECT_NE(caja, nullptr) << campo.toStdString();
        if (!caja) return false;
        caja->SetText(texto);
        w.CampoValida(caja);
        return !w.mCampoConError;
    }
    // Validates the article grid's current line at `columna`: the editor bound to the column as
    // the grid's editors bind it, the cell's text in it; true when the field passed.
    static bool ValidaCelda(FrmMvVentas& w, int columna, const QString& texto) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCol(columna);
        g.SetTextMatrix(g.Row(), columna, texto);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, columna);
        w.txtEdit2->SetText(texto);
        w.CampoValida(w.txtEdit2);
        return !w.mCampoConError;
    }
    // One stored invoice of point of sale 1 (FC 0001-00000100 A of 15/01/2024, to the final
    // consumer, with its line and its entry), for the key and date checks to meet.
    static void FacturaGuardada() {
        Sql(
            "INSERT INTO V_MV_CPTE (Fecha, TC, IdComprobante, IdComplemento, Cuenta, Nombre, Localidad, CondicionIva, IDCOND_CPRA_VTA, ClasePrecio, idmotivocpravta, IdVendedor, IdDeposito, IdLista, ImporteInsumos, Importe, Importe_S_IVA, AlicIva, ImporteIVA, NetoGravado, Moneda, Cotizacion, USUARIO, UNEGOCIO, SUCURSAL, NUMERO, LETRA, FechaHora_Grabacion, ANULADA) VALUES ('2024-01-15', 'FC  ', '000100000100A', 0, '1', 'CONSUMIDOR FINAL', 'Córdoba', '   5', '   1', 1, '   1', '   1', '   1', '   1', 890, 890, 735.54, 21, 154.46, 735.54, '   1', 1, 'admin', '   1', '0001', '00000100', 'A', '2024-01-15 10:30:00', 0)\n"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, IdUnidad, IdUnidadBase, Cantidad, Importe, Importe_S_IVA, Total, IdLista, AlicIVA, IdDeposito) VALUES ('FC  ', '000100000100A', 0, '                     1003', 1, 'Harina 000 1 kg', 'UN  ', 'UN  ', 1, 890, 735.54, 890, '   1', 21, '   1')\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '1', 1, 'D', 890, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '4.1.01', 2, 'H', 735.54, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, cotizacion, Unegocio) VALUES ('2024-01-15', 1, 1, '2.1.05', 3, 'H', 154.46, 2024, 'FC  ', '0001', '00000100', 'A', 'VTAS', 'Factura A 0001-00000100', '   1', 1, '   1')");
    }
};

}  // namespace vouchertest
