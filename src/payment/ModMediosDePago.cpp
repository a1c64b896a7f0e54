/*
 * Prepares the payment grid, masks card numbers, runs the exchange-rate and card dialogs, and
 * writes the SQL that restates an accounting entry in another currency. The grid layout comes from
 * one table of columns, applied as a chain of trapped steps. Both dialogs work through the
 * caller's own variables: values go in, the dialog runs, and the results are copied back over
 * them. The functions keep no state between calls, and the SQL is handed back as text for the
 * caller to run.
 */
#include "ModMediosDePago.h"
#include "cash/FrmCotiz.h"
#include "FrmDatosTarjeta.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "data/DB_Dll.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QRegularExpression>
#include <array>
#include <memory>

namespace ModMediosDePago {

namespace {

// Widths are counted in letters X, not in twips, so they follow the form's font. Zero hides the
// column, which is how the auxiliary data of a line stays in the grid without being seen.
struct ColumnaMP {
    int col;
    const char* titulo;
    int angosta;   // runs of "X" at 8000 twips or less
    int ancha;     // wider
};

// In the order the set-up writes them.
constexpr std::array<ColumnaMP, ColMediosPago::Columnas> kColumnas{{
    {ColMediosPago::Cpte, "Cpte", 6, 6},
    {ColMediosPago::Descripcion, "Descripción", 23, 23},
    {ColMediosPago::Serie, "Serie", 4, 4},
    {ColMediosPago::Numero, "Numero", 5, 8},
    {ColMediosPago::Vencimiento, "Vencimiento", 7, 10},
    {ColMediosPago::Importe, "Importe", 10, 10},
    {ColMediosPago::CodBco, "Cod.Bco.", 4, 6},
    {ColMediosPago::Banco, "Banco", 4, 16},
    {ColMediosPago::Clearing, "Clearing", 3, 6},
    {ColMediosPago::SocioNro, "SocioNro", 0, 0},
    {ColMediosPago::CuponNro, "CuponNro", 0, 0},
    {ColMediosPago::Cuotas, "Cuotas", 0, 0},
    {ColMediosPago::Autorizacion, "Autorizacion/Bco.Destino", 21, 21},
    {ColMediosPago::Observaciones, "Observaciones", 0, 0},
    {ColMediosPago::AuxCuentaOrigen, "AuxCuentaOrigen", 0, 0},
    {ColMediosPago::AuxMedioDePago, "AuxMedioDePago", 0, 0},
    {ColMediosPago::Moneda, "Moneda", 0, 0},
    {ColMediosPago::Cotizacion, "Cotizacion", 0, 0},
}};

}  // namespace

// paso is reported with an error to show how far the set-up got: 0 means the clearing failed, and
// 3 means the third column, Serie, did. Two rows are left, the titles and one empty line.
void InicializaGridsMP(ui::GridModel& Grilla, const QWidget* Formulario) {
    int paso = 0;
    const bool ancha = Grilla.Width() > 8000;
    std::vector<vb::TrappedStep> pasos;
    pasos.push_back({QString(), [&] {
                         Grilla.Clear();
                         Grilla.SetRows(2);
                         Grilla.SetCols(ColMediosPago::Columnas);
                         paso = 1;
                     }});
    for (const ColumnaMP& c : kColumnas) {
        pasos.push_back({QString(), [&Grilla, &paso, c, ancha, Formulario] {
                             const int x = ancha ? c.ancha : c.angosta;
                             // Zero is passed straight through instead of measuring an empty text,
                             // so a hidden column has no width at all. The title goes by linear
                             // index, and an index below the column count falls in row 0.
                             Grilla.SetColWidth(c.col, x == 0 ? 0 : ui::TextWidth(Formulario, QString(x, QChar('X'))));
                             Grilla.SetTextArray(c.col, QString::fromUtf8(c.titulo));
                             ++paso;
                         }});
    }
    vb::RunTrapped(pasos, nullptr, [&paso](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt,
                                                  QStringLiteral("InicializaGridsMP NroErr% = ") + QString::number(paso));
    });
}

// Keeps the first six and last four digits: "1234-5678-9012-3456" becomes "123456******3456",
// without its separators. Text that is not 12 to 19 digits comes back unchanged. The lower limit
// also keeps the count of asterisks positive: 12 digits give two.
QString MaskCardNumber(const QString& Texto) {
    QString digitos = Texto;
    digitos.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    static const QRegularExpression kTarjeta(QStringLiteral("^[0-9]{12,19}$"));
    if (!kTarjeta.match(digitos).hasMatch()) return Texto;
    return digitos.left(6) + QString(digitos.size() - 10, QLatin1Char('*')) + digitos.right(4);
}

// Finds card numbers inside free text. The pattern takes 12 to 19 digits with at most one space or
// hyphen between them, the same range MaskCardNumber accepts, so each match is really masked.
// "Visa 1234 5678 9012 3456 ok" becomes "Visa 123456******3456 ok"; the text around the matches is
// copied as it is.
QString MaskCardNumbersIn(const QString& Texto) {
    static const QRegularExpression kRun(QStringLiteral("[0-9](?:[ -]?[0-9]){11,18}"));
    QString r;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch& m : kRun.globalMatch(Texto)) {
        r += Texto.mid(desde, m.capturedStart() - desde);
        r += MaskCardNumber(m.captured());
        desde = m.capturedEnd();
    }
    r += Texto.mid(desde);
    return r;
}

namespace {

int ErrorDePrompt(const vb::VbError& e, const char* rutina) {
    return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString::fromLatin1(rutina));
}

}  // namespace

// Cantidad, Importe, Cotizacion and Moneda are overwritten with the dialog's contents; how it was
// closed is not looked at. Currencies count from 1 and the list from 0, so "2" selects entry 1 and
// returns as "2", while "0002" would also return as "2". The list is disabled, so the operator
// cannot switch currency here.
void PideCotizacion(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe, QString& FechaAsiento) {
    std::unique_ptr<FrmCotiz> f;
    vb::RunTrapped({[&] { f = std::make_unique<FrmCotiz>(); },
                    [&] { f->TxtCantidad->SetText(Cantidad); },
                    [&] { f->TxtImporte->SetText(Importe); },
                    [&] { f->CmbMoneda->SetListIndex(UtilTexto().ValorEntero(Moneda) - 1); },
                    [&] { f->FechaAsiento = vb::CDate(vb::Variant(FechaAsiento)); },
                    [&] { f->CmbMoneda->SetEnabled(false); },
                    [&] {
                        // The lookup receives copies, so whatever it does to its arguments does
                        // not reach the caller's currency or date.
                        QString moneda = Moneda;
                        QString fecha = FechaAsiento;
                        f->TxtCotiz->SetText(vb::CStr(ModGlobal::ObtieneCotizacion(moneda, fecha)));
                    },
                    [&] {
                        FrmCotiz* d = f.get();
                        ui::Op().ShowModal(QStringLiteral("FrmCotiz"), d, [d] { return d->exec(); });
                    },
                    [&] { Cantidad = f->TxtCantidad->Text(); },
                    [&] { Cotizacion = f->TxtCotiz->Text(); },
                    [&] { Importe = f->TxtImporte->Text(); },
                    [&] { Moneda = QString::number(f->CmbMoneda->ListIndex() + 1); }},
                   [](const vb::VbError& e) { return ErrorDePrompt(e, "PideCotizacion"); });
}

// The seven texts go in and come back through the dialog's public fields, so the caller's
// variables change as soon as the dialog ends. The dialog is held outside the steps because the
// last one still reads from it; it is destroyed on return.
void PideDatosTarjetaCredito(QString& pCodigoCta, QString& pDescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones) {
    std::unique_ptr<FrmDatosTarjeta> f;
    vb::RunTrapped({[&] { f = std::make_unique<FrmDatosTarjeta>(); },
                    [&] {
                        f->pCodigoCta = pCodigoCta;
                        f->pDescripcionCta = pDescripcionCta;
                        f->SocioNro = SocioNro;
                        f->CuponNro = CuponNro;
                        f->Cuotas = Cuotas;
                        f->Autorizacion = Autorizacion;
                        f->Observaciones = Observaciones;
                    },
                    [&] { f->Mostrar(); },
                    [&] {
                        pCodigoCta = f->pCodigoCta;
                        pDescripcionCta = f->pDescripcionCta;
                        SocioNro = f->SocioNro;
                        CuponNro = f->CuponNro;
                        Cuotas = f->Cuotas;
                        Autorizacion = f->Autorizacion;
                        Observaciones = f->Observaciones;
                    }},
                   [](const vb::VbError& e) { return ErrorDePrompt(e, "PideDatosTarjetaCredito"); });
}

// Builds the update in Script without running it. The amounts are multiplied where they stand, so
// the script must run once per entry: 100 with a factor of 2 becomes 200, and a second run would
// make it 400.
void ActualizaMonedaAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                            int16_t MesOperativo, int32_t NroAsiento, const QString& TipoReg, const QString& Periodo,
                            const QString& Moneda, vb::Currency Factor, QString& Script) {
    // Currency 1, or a blank one, needs no conversion. Script is then left exactly as it came, not
    // emptied, so the caller should pass it in empty.
    if (vb::Val(Moneda) < 2) return;
    // The period goes into the statement unquoted: only a whole number may.
    static const QRegularExpression kEntero(QStringLiteral("^-?[0-9]+$"));
    // Checked before Script is cleared: a bad period throws and leaves the caller's text as it
    // was.
    if (!kEntero.match(Periodo).hasMatch())
        throw vb::VbError(vb::ErrTypeMismatch, vb::ErrorText(vb::ErrTypeMismatch), QStringLiteral("ActualizaMonedaAsiento"));
    DB_Dll& db = *ModGlobal::gDB;
    const auto texto = [&db](const QString& v) { return db.SQLValue(vb::Variant(v), QStringLiteral("'")); };
    const QString factor = db.SQLValue(vb::Variant(vb::CStr(Factor)), QStringLiteral("@"));
    Script.clear();
    QStringList piezas;
    // The entry is pinned down by month, number, register type and period together with the
    // voucher's own key; dropping one of these could multiply the amounts of other entries.
    const QString condicion = QStringLiteral(" WHERE (MES_OPERATIVO = ") + QString::number(MesOperativo) +
                              QStringLiteral(" AND [NUMERO ASIENTO] = ") + QString::number(NroAsiento) +
                              QStringLiteral(" AND TIPO_REG = ") + texto(TipoReg) + QStringLiteral(" AND PERIODO = ") +
                              Periodo + QStringLiteral(" AND (TC = ") + texto(TC) + QStringLiteral(" AND SUCURSAL = ") +
                              texto(Sucursal) + QStringLiteral(" AND NUMERO = ") + texto(Numero) +
                              QStringLiteral(" AND LETRA = ") + texto(Letra) + QStringLiteral("))");
    piezas << QStringLiteral("update mv_asientos set importe = importe * ") + factor + QStringLiteral(", Moneda = ") +
                  texto(UtilTexto().Rellena(Moneda, 4)) + QStringLiteral(", COTIZACION =  ") + factor;
    // These columns take the same factor as importe, so the VAT book figures of the row stay in
    // proportion to it. A new amount column would have to be added here.
    for (const char* col : {"CabImporte", "LIVA_ImpNetoGrav", "LIVA_ImpNetoNGrav", "LIVA_EXENTO", "LIVA_ImpIVA",
                            "LIVA_ImpIVARec", "LIVA_Ret_Perc", "LIVA_Ret_IBtos", "LIVA_Ret_Ganancias", "LIVA_TOTAL",
                            "LIVA_ImpIva2", "LIVA_ImpIva3", "LIVA_ImpIva4"}) {
        const QString c = QString::fromLatin1(col);
        piezas << QStringLiteral(",") + c + QStringLiteral(" = ") + c + QStringLiteral(" * ") + factor;
    }
    piezas << condicion << QString();
    // A carriage return goes before each piece, and the empty last piece leaves one at the end, so
    // text appended later starts on its own line.
    for (const QString& p : piezas) Script += QLatin1Char('\r') + p;
}

}  // namespace ModMediosDePago
