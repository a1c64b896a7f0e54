// Validator sections of the voucher key: point of sale, number and letter, and the shared
// subroutine that takes the point of sale and number from the fiscal printer. The letter section
// checks the whole key against the numbering configuration and the stored vouchers.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Estacion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "voucher/ServiciosVentana.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Format.h"
#include <QGuiApplication>

namespace {

const QString kPuntoVentaIncorrecto = QStringLiteral(
    "El punto de venta informado no corresponde con la configuración del comprobante ingresado.\r\n"
    "Verifique las Tablas de Comprobantes");

void SetTexto(ui::TextBox* caja, const QString& texto) {
    if (caja) caja->SetText(texto);
}

}  // namespace

// The text becomes a number before it takes the pattern, so "7" with "0000" gives "0007". The key
// parts built with it have fixed widths: four digits for the point of sale, eight for the number.
QString Numerado(const QString& texto, const char* patron) {
    return vb::Format(vb::Variant(UtilTexto().ValorEntero(texto)), QLatin1String(patron));
}

void FrmMvVentas::ValidaSucursal(ValidacionContexto& c) {
    // With mCpteFiscal set, point of sale and number were taken from the printer by
    // NumeracionFiscal, so they are neither checked nor replaced here. The perception rate and the
    // deposit below are refreshed in both cases.
    if (!mCpteFiscal) {
        if (mEsContadoNoFiscal) {
            c.Texto->SetText(QStringLiteral("9999"));
            c.Valor = QStringLiteral("9999");
        }
        if (!c.Valor.isEmpty()) {
            if (UtilTexto().ValorEntero(c.Valor) == 0) FallaCampo(c, QStringLiteral("Debe Informar la sucursal de Comprobante"));
            // Only the box is padded: "5" shows as "0005", while the check below still receives
            // c.Valor as it was.
            c.Texto->SetText(vb::Format(vb::Variant(c.Valor), QStringLiteral("0000")));
        }
        QString siguiente;
        if (!ast::ValidaSucursalCpte(FNTC(), c.Valor, TextoEncabezado(QStringLiteral("LETRA")), siguiente, true, QString()))
            FallaCampo(c, kPuntoVentaIncorrecto);
        // The check hands back the next number along with its verdict. On revalidation it is
        // dropped, so the number already in the header stays.
        if (!mRevalidando) SetTexto(Campo(QStringLiteral("numero")), siguiente);
    }
    ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
    ObtieneAlicuotaIIBB();
    CargarDeposito();
}

void FrmMvVentas::ValidaNumero(ValidacionContexto& c) {
    if (mCpteFiscal || c.Valor.isEmpty()) return;
    c.Texto->SetText(vb::Format(vb::Variant(c.Valor), QStringLiteral("00000000")));
    if (UtilTexto().ValorEntero(c.Valor) != 0) return;
    // A zero number passes only for an electronic voucher being revalidated, which is given its
    // number at this point. A blank number has already returned above without a refusal.
    if ((mFacturaElectronica || ModFacturacionElectronica::gEsElectronica) && mRevalidando)
        AsignarNumeroComprobante(false);
    else
        FallaCampo(c, QStringLiteral("Debe Informar el Numero de Comprobante"));
}

void FrmMvVentas::ValidaLetra(ValidacionContexto& c) {
    c.TipoCpte = FNTC();
    c.SucursalCpte = Numerado(TextoEncabezado(QStringLiteral("SUCURSAL")), "0000");
    c.NumeroCpte = Numerado(TextoEncabezado(QStringLiteral("NUMERO")), "00000000");
    c.LetraCpte = TextoEncabezado(QStringLiteral("LETRA")).trimmed();
    c.IdComplemento = QStringLiteral("0");
    if (c.Valor.trimmed().isEmpty()) FallaCampo(c, QStringLiteral("Debe Informar la letra del Comprobante"));
    // Only the seven letters themselves: a plain search of the list would also accept its commas.
    if (!ModGlobal::VectorCargado(c.Valor.trimmed(), {"A", "B", "C", "E", "R", "X", "M"}))
        FallaCampo(c, QStringLiteral("La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M"));
    if (!mCpteFiscal) {
        QString siguiente;
        // Same configuration check as in ValidaSucursal, now with the letter known and limited to
        // the current business unit. The next number it returns is not used here.
        if (!ast::ValidaSucursalCpte(FNTC(), c.SucursalCpte, c.LetraCpte, siguiente, false, ModGlobal::gUNegocio))
            FallaCampo(c, kPuntoVentaIncorrecto);
        // The numbering check writes its own text into c.Mensaje, so the error flag is raised and
        // the validation left directly instead of passing a fixed message to FallaCampo.
        if (!ast::ValidaNumeracionCpte(c.TipoCpte, c.SucursalCpte, c.NumeroCpte, c.LetraCpte, c.Mensaje,
                                       TextoEncabezado(QStringLiteral("Fecha")))) {
            mCampoConError = true;
            IrASalir();
        }
    }
    // Another letter means another number series, so a new number is assigned. Going from "A" to
    // "B" triggers it; "a" after "A" does not, nor does the first letter entered, because
    // mUltimaLetra is still blank.
    if (FNTC().trimmed().compare(QLatin1String("NP"), Qt::CaseInsensitive) != 0 && !mRevalidando &&
        !mModificacionFacturas && !mUltimaLetra.isEmpty() && c.Valor.compare(mUltimaLetra, Qt::CaseInsensitive) != 0)
        AsignarNumeroComprobante(false);
    c.TipoCpte = FNTC();
    ExistingVoucher(c);
    mUltimaLetra = c.Valor;
    if (!mRevalidando) NumeracionFiscal(c);
}

void FrmMvVentas::NumeracionFiscal(ValidacionContexto& c) {
    // With mPFValidaNumeroAlGrabar set, only revalidation gets past this line. ValidaLetra calls
    // this method outside revalidation only, so in that mode the printer is reached through
    // DespuesDeLaCuenta. Both early returns leave mCpteFiscal as it was.
    if (mPFValidaNumeroAlGrabar && !mRevalidando) return;
    if (ModFacturacionElectronica::gEsElectronica) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ModGlobal::LeeConfigImpresoraFiscal(mImpresoraFiscal);
    c.TipoCpte = FNTC();
    const QString tipo = c.TipoCpte.trimmed();
    if (!ModGlobal::VectorCargado(tipo, {"FC", "TK", "TKFC", "RM", "NC", "ND"}) || !mImpresoraFiscal) {
        mCpteFiscal = false;
    } else {
        const bool ticket = tipo.compare(QLatin1String("TK"), Qt::CaseInsensitive) == 0;
        const bool remito = tipo.compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0;
        // Tickets and delivery notes keep the header's letter; the other types start from "A" and
        // change to "B" for VAT conditions 3, 4 and 5. An FC with condition 3 gets "B" and one
        // with condition 1 keeps "A". The condition must therefore be in the header before this
        // runs.
        c.LetraCpte = ticket || remito ? TextoEncabezado(QStringLiteral("LETRA")).trimmed() : QStringLiteral("A");
        if (!ticket && ModGlobal::ValorEnLista(TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed(), "3", "4", "5")) {
            if (!remito) c.LetraCpte = QStringLiteral("B");
            SetTexto(Campo(QStringLiteral("LETRA")), c.LetraCpte);
        }
        QString impresora, destino, texto;
        int16_t copias = 1, lineas = 0;
        ModGlobal::ObtieneImpresoraComprobante(c.TipoCpte, c.LetraCpte, impresora, copias, lineas, destino, texto);
        LblDestinoDefault->SetCaption(QStringLiteral("Destino: ") + destino);
        if (!ModGlobal::ConfiguraImpresoraComprobante(c.TipoCpte, c.LetraCpte))
            FallaCampo(c, QStringLiteral("Tipo de Comprobante no Habilitado para el Controlador Fiscal!!!"));
        // The compared prefix is exactly 28 characters long, so the test holds for any destination
        // that begins with "Controlador Fiscal:". Changing the caption's wording means changing
        // this text and its length together.
        if (LblDestinoDefault->Caption().left(28).compare(QLatin1String("Destino: Controlador Fiscal:"),
                                                          Qt::CaseInsensitive) == 0) {
            Servicios().ObtieneNumeroCpteFiscal(c.TipoCpte, c.LetraCpte, c.SucursalCpte, c.NumeroCpte);
            SetTexto(Campo(QStringLiteral("SUCURSAL")), vb::Format(vb::Variant(c.SucursalCpte), QStringLiteral("0000")));
            SetTexto(Campo(QStringLiteral("NUMERO")), c.NumeroCpte);
            SetTexto(Campo(QStringLiteral("LETRA")), c.LetraCpte);
            NumerosEnabled(false);
            // A blank number is taken as no answer from the printer. The test stands before
            // mCpteFiscal is set, because that flag makes the other key validators skip their
            // checks.
            if (c.NumeroCpte.trimmed().isEmpty()) FallaCampo(c, QStringLiteral("No se puede conectar al controlador Fiscal"));
            mCpteFiscal = true;
        } else {
            mCpteFiscal = false;
        }
    }
    QGuiApplication::restoreOverrideCursor();
}
