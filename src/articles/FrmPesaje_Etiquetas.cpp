// The labels of a weighed line: the customer, the voucher number and the barcode of the code and
// the weight, one print of the label form per label through the report engine.
#include "articles/DestinoPesaje.h"
#include "articles/FrmPesaje.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"

namespace {

// A part of the barcode: a number written with at least five digits; anything else as it is.
QString CincoDigitos(const QString& texto) {
    const QString t = texto.trimmed();
    bool numero = !t.isEmpty() && t.size() <= 18;
    for (QChar c : t) numero = numero && c.isDigit() && c.unicode() < 128;
    if (!numero) return texto;
    return QString::number(t.toLongLong()).rightJustified(5, QLatin1Char('0'));
}

QString TextoCampo(VentanaCpte& v, const char* campo) {
    const ui::TextBox* caja = v.Campo(QString::fromLatin1(campo));
    return caja ? caja->Text().trimmed() : QString();
}

}  // namespace

QString FrmPesaje::DigitosEtiqueta(const QString& Codigo, const QString& Peso) {
    return CincoDigitos(Codigo) + CincoDigitos(QString(Peso).remove(QLatin1Char('.')));
}

void FrmPesaje::ImprimeEtiquetas(const QString& Codigo, const QString& Peso) {
    VentanaCpte& v = destino_.Ventana();
    const QString cliente = TextoCampo(v, "cuenta") + QStringLiteral(" - ") + TextoCampo(v, "nombre");
    const QString pedido = v.FNTC().right(5).trimmed() + TextoCampo(v, "sucursal") + TextoCampo(v, "numero") +
                           TextoCampo(v, "letra");
    const QString copias = txtCopiasEtiqueta->Text().trimmed();
    ModGlobal::GrabaCfg(QStringLiteral("COPIAS_ETIQUETAS_ROMANEO"), vb::Variant(copias));
    int etiquetas = static_cast<int>(vb::Round(vb::Val(copias)));
    if (const ui::GridModel* g = v.Grilla(GrillaCpte::Articulos)) {
        const vb::Currency blpq = UtilTexto().TextoACurrency(g->TextMatrix(g->Row(), ColArticulos::CantBL));
        if (blpq > vb::Currency::FromInt(1)) etiquetas = static_cast<int>(vb::Round(blpq.ToDouble()));
    }
    const QStringList formulas{QString(), QString(),
                               QStringLiteral("cliente='") + ModGlobal::Apostrofos(cliente) + QLatin1Char('\''),
                               QStringLiteral("nroPedido='") + ModGlobal::Apostrofos(pedido) + QLatin1Char('\''),
                               QStringLiteral("Ean='*") + DigitosEtiqueta(Codigo, Peso) + QStringLiteral("*'")};
    MotorReportes& motor = gReportes();
    for (int i = 0; i < etiquetas; ++i) {
        vb::RunIgnoringErrors({[&] {
            motor.SetSiNo(true);
            motor.SetDestino(motor.DestinoImpresora());
            motor.Imprimir(QStringLiteral("V_MV_ETIQUETAS_BALANZA.rpt"), {QString()}, QString(), ModGlobal::gDSN,
                           formulas, {QString(), QString(), QString()});
        }});
    }
    // A label the printer refused is shown, as the print driver shows refused documents.
    if (etiquetas > 0) vb::RunIgnoringErrors({[&] { motor.MuestraNoImpresos(); }});
}
