// The totals window's stand-in: the boxes and tabs of its contract, laid out plainly; the load,
// the computation and the payment grid come with the payment subsystem.
#include "FrmMvVentasTotales.h"
#include "common/UtilObjetos.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

namespace {

struct CajaTotal {
    int indice;
    const char* campo;
    const char* titulo;
};

// The totals boxes by index, with their data field and the caption beside them.
constexpr std::array<CajaTotal, 38> kCajas{{
    {14, "SubServicios", "Servicios"},
    {15, "SubArticulos", "Artículos"},
    {16, "SubOtrosConceptos", "Otros Conceptos"},
    {29, "PorcentDescuento1", "% Dto"},
    {30, "PorcentDescuento2", "% Dto"},
    {31, "PorcentDescuento3", "% Dto"},
    {32, "ImpDescuento1", ""},
    {33, "ImpDescuento2", ""},
    {34, "ImpDescuento3", ""},
    {0, "Parcial", "Parcial"},
    {1, "PorcentDescuento", "Descuento %"},
    {2, "ImpDescuento", ""},
    {13, "SubTOTAL", ""},
    {10, "NetoGravado", "Neto Gravado"},
    {11, "NetoNoGravado", "Neto No Gravado"},
    {3, "AlicIva", "Alicuota IVA %"},
    {4, "ImporteIVA", ""},
    {5, "AlicIVARec", "Alicuota IVA Recargo (R.No Insc.)  % "},
    {6, "ImpIVARec", ""},
    {27, "AlicIVA2", "Alicuota IVA Adicional%"},
    {28, "ImpIVA2", ""},
    {35, "AlicIVA3", "Alicuota IVA Adicional%"},
    {36, "ImpIVA3", ""},
    {37, "ITC", "Impuestos Internos"},
    {9, "ImpuestoInt", ""},
    {7, "PercepIVA", "Percepción IVA"},
    {8, "PercepIb", "Percepción Ingresos Brutos"},
    {12, "TOTAL", "TOTAL"},
    {22, "PorcMDescuento1", "% Dto 1"},
    {23, "PorcMDescuento2", "% Dto 2"},
    {24, "PorcMDescuento3", "% Dto 3"},
    {25, "PorcMDescuento4", "% Dto 4"},
    {26, "PorcMDescuento5", "% Dto 5"},
    {17, "ImpMDescuento1", "Subtotal"},
    {18, "ImpMDescuento2", "Subtotal"},
    {19, "ImpMDescuento3", "Subtotal"},
    {20, "ImpMDescuento4", "Subtotal"},
    {21, "ImpMDescuento5", "Subtotal"},
}};

}  // namespace

FrmMvVentasTotales::FrmMvVentasTotales(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMvVentasTotales"));
    setWindowTitle(QStringLiteral("Totales"));
    auto* raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    raiz->addWidget(SSTab1);

    auto* solapaTotales = new QWidget(SSTab1);
    auto* formTotales = new QFormLayout(solapaTotales);
    TxtFields.assign(kCajas.size(), nullptr);
    for (const CajaTotal& c : kCajas) {
        auto* caja = new ui::TextBox(solapaTotales);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(c.indice));
        caja->SetDataField(QString::fromUtf8(c.campo));
        caja->SetText(QStringLiteral("0.00"));
        caja->setAlignment(Qt::AlignRight);
        TxtFields[static_cast<size_t>(c.indice)] = caja;
        formTotales->addRow(QString::fromUtf8(c.titulo), caja);
    }
    ChkNoPasarACosto = new ui::CheckBox(solapaTotales);
    ChkNoPasarACosto->SetCaption(QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos"));
    ChkNoPasarACosto->SetVisible(false);
    formTotales->addRow(ChkNoPasarACosto);
    SSTab1->addTab(solapaTotales, QStringLiteral("&Totales"));

    auto* solapaPagos = new QWidget(SSTab1);
    auto* capaPagos = new QVBoxLayout(solapaPagos);
    auto* frmTotales = new QGroupBox(QStringLiteral("TOTALES"), solapaPagos);
    auto* formPagos = new QFormLayout(frmTotales);
    const auto caja = [&](ui::TextBox*& destino, const char* nombre, const char* titulo) {
        destino = new ui::TextBox(frmTotales);
        destino->setObjectName(QString::fromUtf8(nombre));
        destino->setAlignment(Qt::AlignRight);
        formPagos->addRow(QString::fromUtf8(titulo), destino);
    };
    caja(TxtTot_Debitos, "TxtTot_Debitos", "Comprobantes");
    caja(TxtTot_Cobrado, "TxtTot_Cobrado", "Total Medios de Pago");
    caja(TxtTot_Creditos, "TxtTot_Creditos", "Anticipos/N.Creditos Aplicados");
    caja(TxtTot_Descuentos, "TxtTot_Descuentos", "Importe Descuentos Otorgados");
    caja(TxtAnticipo, "TxtAnticipo", "Anticipo a Generar");
    capaPagos->addWidget(frmTotales);
    capaPagos->addStretch();
    SSTab1->addTab(solapaPagos, QStringLiteral("Carga de &Medios de pago"));
}

ui::TextBox* FrmMvVentasTotales::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

void FrmMvVentasTotales::CalcularTotales(bool, bool) {
    // TODO: the discounts, VAT by rate, perceptions and totals shown.
}

void FrmMvVentasTotales::InicializaGrids() {
    // TODO: the payment grid's layout.
}

void FrmMvVentasTotales::MediosPagoDefault() {
    // TODO: the default means of payment.
}

void FrmMvVentasTotales::ObtieneTotales(bool) {
    // TODO: the payment grid summed into the totals boxes.
}
