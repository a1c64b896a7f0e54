// The voucher-type decoder on a window with its type list and no database: the base type and
// exactly the variant flags of each code, the point of sale of the cash non-fiscal types, and
// the flags it keeps or clears between calls.
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <gtest/gtest.h>

namespace {

using ModFacturacionElectronica::gEsCreditoElectronico;
using ModFacturacionElectronica::gEsElectronica;

// The flags a decoding sets, in one word: c contado no fiscal, f factura contado, y factura y
// remito, a anticipo, t remito transporte, o remito TR, e electronica, m credito electronico.
std::string BanderasFNTC(const FrmMvVentas& w) {
    std::string s;
    if (w.mEsContadoNoFiscal) s += 'c';
    if (w.mEsFacturaContado) s += 'f';
    if (w.mEsFacturaYRemito) s += 'y';
    if (w.mEsFacturaAnticipo) s += 'a';
    if (w.mEsRemitoTransporte) s += 't';
    if (w.mRemitoTR) s += 'o';
    if (gEsElectronica) s += 'e';
    if (gEsCreditoElectronico) s += 'm';
    return s;
}

void EligeTipoFNTC(FrmMvVentas& w, const QString& codigo) {
    w.CmbTC->Clear();
    w.CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("Tipo"), codigo));
    w.CmbTC->SetListIndex(0);
}

}  // namespace

TEST(FNTCTest, CadaCodigoDaSuTipoYSusBanderas) {
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* banderas;
    } casos[] = {
        {"FC", "FC", ""},       {"EFC", "FC", "e"},     {"ENC", "NC", "e"},     {"END", "ND", "e"},
        {"EFCE", "FC", "em"},   {"ENCE", "NC", "em"},   {"ENDE", "ND", "em"},   {"FC-C", "FC", "f"},
        {"FC-R", "FC", "y"},    {"RM-F", "RM", "y"},    {"FC-A", "FC", "a"},    {"NC", "NC", ""},
        {"NCFP", "NCFP", ""},   {"ND", "ND", ""},       {"RM", "RM", ""},       {"RM-C", "RM", "c"},
        {"RM-T", "RM", "t"},    {"RM-O", "RM", "o"},    {"FP-C", "FP", "c"},    {"FP", "FP", ""},
        {"NP", "NP", ""},       {"TK", "TK", "f"},      {"TKFC", "TKFC", ""},   {"PR", "PR", ""},
        {"REC", "REC", ""},     {"XY", "XY", ""},       {"fc-c", "FC", "f"},    {"efce", "FC", "em"},
        {"Ab12", "Ab12", ""},
    };
    FrmMvVentas w;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Everything set beforehand: the decoder clears what the code does not set.
        w.mEsContadoNoFiscal = w.mEsFacturaContado = w.mEsFacturaYRemito = w.mEsFacturaAnticipo = true;
        w.mEsRemitoTransporte = w.mRemitoTR = gEsElectronica = gEsCreditoElectronico = true;
        w.mCmnCptes->esElectronica = true;
        w.Campo("SUCURSAL")->SetText("0003");
        EligeTipoFNTC(w, QLatin1String(c.codigo));
        EXPECT_EQ(w.FNTC(), QLatin1String(c.tipo));
        EXPECT_EQ(BanderasFNTC(w), c.banderas);
        EXPECT_FALSE(w.mCmnCptes->esElectronica);
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), std::string(c.banderas) == "c" ? "9999" : "0003");
    }
    gEsElectronica = gEsCreditoElectronico = false;
}

TEST(FNTCTest, ModosYLlamadasSucesivas) {
    FrmMvVentas w;
    // Modifying invoices: never electronic, the credit flag stays.
    w.mModificacionFacturas = true;
    EligeTipoFNTC(w, "EFCE");
    EXPECT_EQ(w.FNTC(), "FC");
    EXPECT_EQ(BanderasFNTC(w), "m");
    w.mModificacionFacturas = false;

    // The point of sale is written again on every call.
    EligeTipoFNTC(w, "FP-C");
    w.FNTC();
    w.Campo("SUCURSAL")->SetText("0001");
    w.FNTC();
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "9999");

    // The transport delivery note turns the delivery-notes-only mode on for good.
    w.mSoloRemitos = false;
    EligeTipoFNTC(w, "RM-O");
    w.FNTC();
    EligeTipoFNTC(w, "RM");
    EXPECT_EQ(w.FNTC(), "RM");
    EXPECT_FALSE(w.mRemitoTR);
    EXPECT_TRUE(w.mSoloRemitos);
    gEsElectronica = gEsCreditoElectronico = false;
}
