// Validator sections of the header fields: voucher number, date, customer account and branch,
// coded fields, sale condition, price list, applied voucher and delivery route.
#include "FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/ColumnasGrillas.h"

void FrmMvVentas::ValidaCodigoPostal(ValidacionContexto&) {}  // TODO: postal code.
void FrmMvVentas::ValidaReparto(ValidacionContexto&) {}  // TODO: delivery route still open.
void FrmMvVentas::ValidaFecha(ValidacionContexto&) {}  // TODO: voucher date.
void FrmMvVentas::ValidaSucursal(ValidacionContexto&) {}  // TODO: voucher point of sale.
void FrmMvVentas::ValidaNumero(ValidacionContexto&) {}  // TODO: voucher number.
void FrmMvVentas::ValidaLetra(ValidacionContexto&) {}  // TODO: voucher letter and the existing-voucher check.
void FrmMvVentas::ValidaApSucursal(ValidacionContexto&) {}  // TODO: applied voucher's point of sale.
void FrmMvVentas::ValidaApNumero(ValidacionContexto&) {}  // TODO: applied voucher's number.
void FrmMvVentas::ValidaApLetra(ValidacionContexto&) {}  // TODO: applied voucher's letter.
void FrmMvVentas::NumeracionFiscal(ValidacionContexto&) {}  // TODO: numbering from the fiscal printer.

namespace {

bool EsIgual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

vb::Currency CfgMonto(const char* clave) {
    return UtilTexto().TextoACurrency(ModGlobal::Cfg(QLatin1String(clave)).trimmed());
}

}  // namespace

// ---- coded header fields ----

void FrmMvVentas::ValidaMotivo(ValidacionContexto& c) {
    LookUpCode(c);
    if (!ValidaCuentasImputacion(c.Valor, c.Mensaje)) FallaCampo(c, c.Mensaje);
}

void FrmMvVentas::ValidaDocumentoTipo(ValidacionContexto& c) { LookUpCode(c); }

void FrmMvVentas::ValidaProvincia(ValidacionContexto& c) { LookUpCode(c); }

void FrmMvVentas::ValidaDeposito(ValidacionContexto& c) {
    LookUpCode(c);
    if (!EsIgual(c.Valor, mDepositoAnterior) && !mDepositoAnterior.trimmed().isEmpty() && !mPideDepositoEnCptes)
        DepositToLines(c);
    mDepositoAnterior = c.Valor;
}

void FrmMvVentas::DepositToLines(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    for (int32_t fila = 1; fila < g.Rows(); ++fila)
        if (!g.TextMatrix(fila, ColArticulos::IdArticulo).trimmed().isEmpty())
            g.SetTextMatrix(fila, ColArticulos::IdDeposito, c.Valor);
}

// ---- sale condition ----

void FrmMvVentas::ValidaCondicionVenta(ValidacionContexto& c) { SaleCondition(c); }

void FrmMvVentas::SaleCondition(ValidacionContexto& c) {
    using ModGlobal::gDtoMaximoCondicion;
    using ModGlobal::gDtoMaximoVendedor;
    using ModGlobal::gMaxDto;
    using ModGlobal::gMaxDtoProforma;
    const UtilTexto util;
    lblDescVencimiento->SetCaption(QStringLiteral(" /  /"));
    c.Campo = QStringLiteral("IDCOND_CPRA_VTA");
    LookUpCode(c);
    const ado::RecordsetPtr condicion = c.RsTabla;

    // Due date beside a valid voucher date.
    const QString fecha = TextoEncabezado(QStringLiteral("FECHA"));
    if (!fecha.isEmpty() && vb::IsDate(vb::Variant(fecha))) {
        const vb::Variant dias = condicion->Fields(QStringLiteral("cantidaddias")).Value;
        if (!vb::IsNull(dias)) {
            const QString vence = ObtieneVencimiento(vb::CInt(dias), c.Valor);
            lblDescVencimiento->SetCaption(vb::IsDate(vb::Variant(vence)) ? vb::CStr(vb::Variant(vb::CDate(vb::Variant(vence))))
                                                                           : vence);
        } else {
            lblDescVencimiento->SetCaption(fecha);
        }
    }

    // Discount caps: the smaller of the condition's and the seller's wins; a seller cap of zero
    // means none.
    const vb::Variant dtoMaximo = condicion->Fields(QStringLiteral("dtomaximo")).Value;
    if (!vb::IsNull(dtoMaximo)) {
        const vb::Currency dto = vb::CCur(dtoMaximo);
        gMaxDto = gMaxDtoProforma = dto;
        CampoValida(Campo(QStringLiteral("idvendedor")));
        if (ui::TextBox* caja = Campo(QStringLiteral("IDCOND_CPRA_VTA"))) caja->SetText(c.Valor);
        gDtoMaximoCondicion = dto;
        if (gDtoMaximoCondicion < gDtoMaximoVendedor) {
            gMaxDto = gDtoMaximoCondicion;
            gMaxDtoProforma = dto;
        } else if (gDtoMaximoVendedor > vb::Currency()) {
            gMaxDto = gMaxDtoProforma = gDtoMaximoVendedor;
        }
        if (gDtoMaximoCondicion == vb::Currency() && gDtoMaximoVendedor == vb::Currency()) gMaxDto = CfgMonto("MaxDto");
    }

    if (mRevalidando) {
        // The configured maxima narrow the caps; a blank or zero setting never lowers them.
        const vb::Currency maximo = CfgMonto("MaxDto");
        if (maximo < gMaxDto && maximo > vb::Currency()) gMaxDto = maximo;
        if (EsIgual(FNTC().trimmed(), QStringLiteral("FP"))) {
            const vb::Currency proforma = CfgMonto("MaxDtoProforma");
            if (proforma < gMaxDto && proforma > vb::Currency()) gMaxDto = proforma;
        }
    } else {
        // Surcharge of the condition; lines already entered are priced again with it.
        const QString recargo = util.TextoCampo(condicion->Fields(QStringLiteral("porcrecargo")).Value);
        const vb::Currency nuevo = util.TextoACurrency(recargo);
        ui::TextBox* cajaRecargo = Campo(QStringLiteral("PorcRecargo"));
        const vb::Currency actual = util.TextoACurrency(cajaRecargo ? cajaRecargo->Text() : QString());
        int32_t tareas = 0, articulos = 0, otros = 0;
        double unidades = 0;
        if (nuevo != actual &&
            mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros, unidades) > 0) {
            ui::MsgBox(QStringLiteral("Atención, la condicion de venta seleccionada, tiene un recargo del ") +
                           vb::CStr(nuevo) + QStringLiteral("%, el sistema recalculará los precios"),
                       ui::vbInformation, QStringLiteral("Atención"));
            if (cajaRecargo) cajaRecargo->SetText(recargo);
            int16_t clase = 0;
            TotalizarDetalleArticulos(true, clase, QString());
        }
        if (cajaRecargo) cajaRecargo->SetText(recargo);
    }

    if (!CondicionVendedorValido()) FallaCampo(c, QStringLiteral("Error en Condicion de Venta"));
}
