// Validator sections of the header fields: postal code, delivery route, date, coded fields,
// sale condition, price list and applied voucher (the voucher key has a file of its own).
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_SQL.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "data/DB_Dll.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

namespace {

vb::Currency MontoConfigurado(const char* clave) {
    return UtilTexto().TextoACurrency(ModGlobal::Cfg(QLatin1String(clave)).trimmed());
}

// The latest date booked with a positive amount per point of sale for the type, read from the
// table itself and not its confidential view.
QString SentenciaUltimaFecha(const QString& TipoCpte) {
    // Gives one row per point of sale for the type, not just the one being entered; ValidaFecha
    // walks through the rows and picks its own.
    return QStringLiteral("SELECT TOP 100 PERCENT TC, SUCURSAL, MAX(DISTINCT FECHA) AS FECHA From @ADMIN_MV_ASIENTOS "
                          "with(nolock) Where (Importe > 0) GROUP BY TC, SUCURSAL HAVING      (TC = N'") +
           ModGlobal::Apostrofos(TipoCpte) + QStringLiteral("') ");
}

}  // namespace

// ---- postal code, delivery route, date ----

void FrmMvVentas::ValidaCodigoPostal(ValidacionContexto&) {}  // the header checks of the common end only

void FrmMvVentas::ValidaReparto(ValidacionContexto& c) {
    // This calls the overload with four arguments, which hands back the message, the error flag
    // and the route's id. The message is already in the context, so a failure only needs to leave.
    if (!ValidaReparto(c.Valor, c.Mensaje, mCampoConError, mIdReparto)) IrASalir();
}

void FrmMvVentas::ValidaFecha(ValidacionContexto& c) {
    if (c.Valor.isEmpty()) {
        // Today's date is written into the box before the refusal, so the operator finds a usable
        // value there and only has to accept it.
        c.Texto->SetText(vb::CStr(vb::Variant(vb::Date())));
        FallaCampo(c, QStringLiteral("Debe informar la fecha!!!"));
    }
    if (!vb::IsDate(vb::Variant(c.Valor))) FallaCampo(c, QStringLiteral("La Fecha Ingresada no es válida!!!"));
    ModGlobal::gPeriodo = ModGlobal::ObtienePeriodo(c.Valor);
    if (!ast::ValidaFechaOperativa(vb::CDate(vb::Variant(c.Valor))))
        FallaCampo(c, QStringLiteral("La Fecha Ingresada no esta dentro del Rango Posible"));
    // A balance obtained for one date is not kept for another. The comparison must come before
    // mUltimaFecha takes the new value.
    if (!MismoTexto(c.Valor, mUltimaFecha)) mSaldoObtenido = QStringLiteral("No Obtenido");
    ModGlobal::gFechaOperativa = c.Valor;
    mUltimaFecha = c.Valor;
    c.TipoCpte = FNTC();
    c.SucursalCpte = Numerado(TextoEncabezado(QStringLiteral("SUCURSAL")), "0000");
    // Only these five types must keep their dates in order. The setting NOVALIDARFECHAFACTURA
    // lifts the rule, and so does a number that comes from the fiscal printer.
    if (!ModGlobal::VectorCargado(c.TipoCpte.trimmed(), {"FC", "NC", "ND", "TK", "TKFC"}) ||
        ModGlobal::CfgEsSI(QStringLiteral("NOVALIDARFECHAFACTURA")) || mCpteFiscal)
        return;

    // Not earlier than the latest entry booked for the type at this point of sale; days are
    // compared, so an entry booked later the same day does not count as later.
    const UtilTexto util;
    QString sql = SentenciaUltimaFecha(c.TipoCpte);
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    const QDate fechaCpte = vb::CDate(vb::Variant(TextoEncabezado(QStringLiteral("fecha")))).date();
    // The state is tested along with the end of the rows, so a recordset that did not open gives
    // no rows and the date passes.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant fecha = rs.Fields(QStringLiteral("fecha")).Value;
        const QString texto = util.TextoCampo(fecha);
        // Points of sale are compared as text, and c.SucursalCpte is padded to four digits. With a
        // last entry on 10 May at 18:00, a voucher dated 10 May passes and one dated 9 May is
        // refused. Modifying an existing invoice or delivery note is exempt, since its date may
        // rightly be older than the latest one.
        if (util.TextoCampo(rs.Fields(QStringLiteral("Sucursal")).Value).trimmed() == c.SucursalCpte.trimmed() &&
            !texto.isEmpty() && vb::CDate(fecha).date() > fechaCpte && !mModificacionFacturas &&
            !mModificacionRemitos) {
            // The recordset is closed before the refusal; the date quoted in the message was
            // copied into texto beforehand.
            ModGlobal::gDB->CierraRecordset(rs);
            FallaCampo(c, QStringLiteral("La fecha del comprobante no puede ser menor a la ingresada en el comprobante "
                                         "anterior (") +
                              texto + QStringLiteral(")"));
        }
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// ---- applied voucher ----

void FrmMvVentas::ValidaApSucursal(ValidacionContexto& c) {
    // A blank stays blank, which leaves the applied voucher optional; "3" becomes "0003".
    if (!c.Valor.isEmpty()) c.Texto->SetText(vb::Format(vb::Variant(c.Valor), QStringLiteral("0000")));
}

void FrmMvVentas::ValidaApNumero(ValidacionContexto& c) {
    if (!c.Valor.isEmpty()) c.Texto->SetText(vb::Format(vb::Variant(c.Valor), QStringLiteral("00000000")));
}

// The last part of the applied key triggers the check of the whole: the three parts are collected
// in the context first and are validated only for credit and debit notes.
void FrmMvVentas::ValidaApLetra(ValidacionContexto& c) {
    c.ApSucursal = Numerado(TextoEncabezado(QStringLiteral("AP_SUCURSAL")), "0000");
    c.ApNumero = Numerado(TextoEncabezado(QStringLiteral("AP_NUMERO")), "00000000");
    c.ApLetra = TextoEncabezado(QStringLiteral("AP_LETRA")).trimmed();
    if (!ModGlobal::VectorCargado(FNTC().trimmed(), {"ND", "NC", "NCFP", "NDFP"})) return;
    // A number of zero or less means that no voucher is applied. The applied fields are cleared,
    // so that a point of sale or letter left alone does not look like a reference.
    if (!(UtilTexto().TextoACurrency(c.ApNumero) > vb::Currency())) {
        BlanqueaAP();
        return;
    }
    const QString aplicado = lblTC->Caption().trimmed();
    // The invoice checks run when the applied type is an invoice or ticket, or not chosen yet.
    // Their outcome comes back in mCampoConError and c.Mensaje; the recordset is needed only for
    // the call.
    if (aplicado.isEmpty() || ModGlobal::VectorCargado(aplicado, {"...", "FC", "TKFC", "FP", "TK"})) {
        ado::Recordset rs;
        ValidacionesFactura(c.Mensaje, c.ApSucursal, c.ApNumero, c.ApLetra, rs, false);
        if (mCampoConError) IrASalir();
    }
}

// ---- coded header fields ----

void FrmMvVentas::ValidaMotivo(ValidacionContexto& c) {
    LookUpCode(c);
    if (!ValidaCuentasImputacion(c.Valor, c.Mensaje)) FallaCampo(c, c.Mensaje);
}

void FrmMvVentas::ValidaDocumentoTipo(ValidacionContexto& c) { LookUpCode(c); }

void FrmMvVentas::ValidaProvincia(ValidacionContexto& c) { LookUpCode(c); }

void FrmMvVentas::ValidaDeposito(ValidacionContexto& c) {
    LookUpCode(c);
    // The first deposit chosen leaves the lines alone; only a change from one deposit to another
    // reaches them, and not when mPideDepositoEnCptes is set. mDepositoAnterior is updated
    // afterwards, since the comparison needs the old value.
    if (!MismoTexto(c.Valor, mDepositoAnterior) && !mDepositoAnterior.trimmed().isEmpty() && !mPideDepositoEnCptes)
        DepositToLines(c);
    mDepositoAnterior = c.Valor;
}

void FrmMvVentas::DepositToLines(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    // Row 0 is skipped, and so are rows without an article, so empty rows do not receive a deposit
    // code.
    for (int32_t fila = 1; fila < g.Rows(); ++fila)
        if (!g.TextMatrix(fila, ColArticulos::IdArticulo).trimmed().isEmpty())
            g.SetTextMatrix(fila, ColArticulos::IdDeposito, c.Valor);
}

// ---- sale condition ----

void FrmMvVentas::ValidaCondicionVenta(ValidacionContexto& c) { SaleCondition(c); }

// Runs both for the condition box itself and from HeaderFromAccount. It sets c.Campo to its own
// field and leaves it so; a caller that still needs the former name must save it, as
// HeaderFromAccount does.
void FrmMvVentas::SaleCondition(ValidacionContexto& c) {
    using ModGlobal::gDtoMaximoCondicion;
    using ModGlobal::gDtoMaximoVendedor;
    using ModGlobal::gMaxDto;
    using ModGlobal::gMaxDtoProforma;
    const UtilTexto util;
    // The caption is blanked first, so the due date of the previous condition does not remain when
    // the voucher date is missing or invalid.
    lblDescVencimiento->SetCaption(QStringLiteral(" /  /"));
    c.Campo = QStringLiteral("IDCOND_CPRA_VTA");
    LookUpCode(c);
    // Held separately because later lookups may put another record into c.RsTabla, while the
    // condition's fields are read down to the surcharge.
    const ado::RecordsetPtr condicion = c.RsTabla;

    // Due date beside a valid voucher date.
    const QString fecha = TextoEncabezado(QStringLiteral("FECHA"));
    if (!fecha.isEmpty() && vb::IsDate(vb::Variant(fecha))) {
        const vb::Variant dias = condicion->Fields(QStringLiteral("cantidaddias")).Value;
        // A condition without a number of days falls due on the voucher date itself. A result that
        // is not a date is shown as the text it is.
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
        // The seller is validated first because his cap in gDtoMaximoVendedor is read just below.
        // The condition's code is then written back, whatever that validation did to its box.
        CampoValida(Campo(QStringLiteral("idvendedor")));
        if (ui::TextBox* caja = Campo(QStringLiteral("IDCOND_CPRA_VTA"))) caja->SetText(c.Valor);
        gDtoMaximoCondicion = dto;
        // With condition 10 and seller 15, both caps are 10; with 20 and 15, both are 15. With 10
        // and no seller cap, neither branch applies and the 10 set above stays. If both are zero,
        // gMaxDto comes from the MaxDto setting.
        if (gDtoMaximoCondicion < gDtoMaximoVendedor) {
            gMaxDto = gDtoMaximoCondicion;
            gMaxDtoProforma = dto;
        } else if (gDtoMaximoVendedor > vb::Currency()) {
            gMaxDto = gMaxDtoProforma = gDtoMaximoVendedor;
        }
        if (gDtoMaximoCondicion == vb::Currency() && gDtoMaximoVendedor == vb::Currency()) gMaxDto = MontoConfigurado("MaxDto");
    }

    if (mRevalidando) {
        // The configured maxima narrow the caps; a blank or zero setting never lowers them.
        const vb::Currency maximo = MontoConfigurado("MaxDto");
        // With a cap of 15 and MaxDto at 12, the cap becomes 12. For an FP, a MaxDtoProforma of 8
        // then lowers the same gMaxDto to 8.
        if (maximo < gMaxDto && maximo > vb::Currency()) gMaxDto = maximo;
        if (MismoTexto(FNTC().trimmed(), QStringLiteral("FP"))) {
            const vb::Currency proforma = MontoConfigurado("MaxDtoProforma");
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
        // The notice and the new pricing come only when the surcharge differs from the one in the
        // header and there are lines to price. The four counters are needed for the call alone.
        if (nuevo != actual &&
            mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros, unidades) > 0) {
            ui::MsgBox(QStringLiteral("Atención, la condicion de venta seleccionada, tiene un recargo del ") +
                           vb::CStr(nuevo) + QStringLiteral("%, el sistema recalculará los precios"),
                       ui::vbInformation, QStringLiteral("Atención"));
            // The new surcharge must be in the header before the lines are totalled, or they would
            // be priced with the old one.
            if (cajaRecargo) cajaRecargo->SetText(recargo);
            int32_t clase = 0;
            TotalizarDetalleArticulos(true, clase, QString());
        }
        // Also covers the case without lines or without a change, so the box always ends with the
        // text of the chosen condition.
        if (cajaRecargo) cajaRecargo->SetText(recargo);
    }

    // Checked last and in both modes, when the condition, the caps and the surcharge are already
    // in place.
    if (!CondicionVendedorValido()) FallaCampo(c, QStringLiteral("Error en Condicion de Venta"));
}
