// Helpers of the save's tests: a voucher of the demo shop filled through the header boxes, the
// program's name for one case, and reads of what the main connection stores.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "support/SchemaFixture.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/db/SqlBatch.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <tuple>

namespace grabaciontest {

// The screen as the save reads it, the grids included.
inline voucher::CpteAGrabar Leido(const FrmMvVentas& w) {
    voucher::CpteAGrabar c = w.LeeCpteAGrabar();
    w.LeeGrillasCpte(c);
    return c;
}

class NombrePrograma {
public:
    explicit NombrePrograma(const QString& nombre) : anterior_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(nombre);
    }
    ~NombrePrograma() { QCoreApplication::setApplicationName(anterior_); }

private:
    QString anterior_;
};

// The save's snapshot of the window, grids included, as the builders after the header read it.
inline voucher::CpteAGrabar Instantanea(const FrmMvVentas& w) {
    voucher::CpteAGrabar c = w.LeeCpteAGrabar();
    w.LeeGrillasCpte(c);
    return c;
}

// ---- the sales entry of the fixture voucher ----
// Sale motive 1 of the demo and the VAT and articles' net of the total, so that an invoice's entry
// balances: customer 1000.5 on the debit side, VAT 173.64 and sales 826.86 on the credit side.
inline void ImportesAsiento(FrmMvVentas& w) {
    if (ui::TextBox* t = w.Campo("IDMOTIVOVTA")) t->SetText("1");
    w.mTotales->mImporteIVA = vb::Currency::Parse("173.64");
    w.mTotales->mRepuestosSinIVA = vb::Currency::Parse("826.86");
}
// A delivery note (or another type) of the demo shop's final consumer, filled through the header
// boxes, sold on thirty days (an invoice needs no payments), with a total of one thousand and a half;
// the window's settings as a new voucher reads them.
inline void Cpte(FrmMvVentas& w, const QString& tipo, const QString& numero = "00000077") {
    voucher::LeeOpcionesVentana(w);
    for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid2, 105}, std::pair{w.MSFlexGrid1, int(ColTareas::Columnas)},
                                    std::pair{w.MSFlexGrid3, int(ColOtrosConceptos::Columnas)}}) {
        grilla->SetCols(columnas);
        grilla->SetRows(2);
        grilla->SetFixedRows(1);
    }
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
    w.CmbTC->SetListIndex(0, false);
    const QString letra = tipo == "RM" ? "R" : "B";
    for (auto [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
             {"FECHA", "15/03/2024"}, {"SUCURSAL", "0001"}, {"NUMERO", numero}, {"LETRA", letra},
             {"CUENTA", "1"}, {"NOMBRE", "O'Brien Juan"}, {"CONDICIONIVA", "3"}, {"IDCOND_CPRA_VTA", "2"},
             {"DOMICILIO", "Calle D'Elia " + QString(48, 'x')}, {"CODIGOPOSTAL", "1234567890"},
             {"CONCEPTO", "it's a test"}, {"CLASEPR", "1 General"}, {"IdVendedor", ""}, {"IdLista", "1"},
             {"IdDeposito", "1"}}) {
        if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
    }
    // The demo shop's stock motive and deposit are "   1"; the checks inside the save look both up.
    w.mMotivoStockDefault = "   1";
    // A new voucher, as the validation of a key no stored voucher holds leaves it (its audit row
    // says "A").
    w.mEsAlta = true;
    w.mTotales->mTotal = vb::Currency::Parse("1000.5");
    w.mTotales->mNetoGravado = vb::Currency::Parse("826.86");
    ImportesAsiento(w);
}

// ---- what the voucher carries besides its header (reservations, lines, tasks, other concepts,
// applications) ----

// The detail of a whole voucher: two article lines (2 yerba; milk in the lots L1, L2, L1 with 2,
// 5 and 1), a task of 1:30 hours, two other concepts (a freight with an apostrophe, and a bond
// line of type B1 and number `bono`), the route box ticked (holding `viaje` when not empty), the
// applied voucher of type `tipoAplicado` and key `aplicado` (none when empty), and net amounts of
// 100 (articles) and 21 (other concepts).
inline void Detalle(FrmMvVentas& w, const QString& bono, const QString& viaje, const QString& tipoAplicado,
                    const QString& aplicado) {
    namespace A = ColArticulos;
    namespace T = ColTareas;
    namespace O = ColOtrosConceptos;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(3);
    const auto linea = [&](int fila, std::initializer_list<std::pair<int, QString>> celdas) {
        for (const auto& [c, t] : celdas) g.SetTextMatrix(fila, c, t);
    };
    linea(1, {{A::IdArticulo, "1001"}, {A::Descripcion, "Yerba mate 1 kg"}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"},
              {A::IdDeposito, "1"}, {A::Cantidad, "2"}, {A::Coeficiente, "1"}, {A::CantidadBase, "2"}, {A::Importe, "3500"},
              {A::ImporteSinIva, "2892,56"}, {A::Total, "5785,12"}, {A::TotalMostrado, "7000"}, {A::Exento, "0"},
              {A::AlicIva, "21"}, {A::Costo, "2100"}});
    linea(2, {{A::IdArticulo, "1007"}, {A::Descripcion, "Leche entera 1 l"}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"},
              {A::IdDeposito, "1"}, {A::Cantidad, "8"}, {A::Coeficiente, "1"}, {A::CantidadBase, "8"}, {A::Importe, "1200"},
              {A::ImporteSinIva, "991,74"}, {A::Total, "7933,88"}, {A::TotalMostrado, "9600"}, {A::Exento, "0"},
              {A::AlicIva, "21"}, {A::Costo, "800"}, {A::PideLote, "1"}, {A::NroLote, "|L1|L2|L1|"}, {A::NroSerie, "|2|5|1|"}});
    ui::GridModel& t = *w.MSFlexGrid1;
    for (const auto& [c, v] : std::initializer_list<std::pair<int, QString>>{
             {T::IdTarea, "1"}, {T::Descripcion, "Mano de obra"}, {T::Cantidad, "1:30"}, {T::Importe, "1000"},
             {T::Total, "1500"}, {T::Exento, "0"}, {T::ImporteSinIva, "1239,67"}, {T::ObservAdic, "Armado"}, {T::TasaIva, "0"}})
        t.SetTextMatrix(1, c, v);
    ui::GridModel& o = *w.MSFlexGrid3;
    o.SetRows(3);
    for (const auto& [c, v] : std::initializer_list<std::pair<int, QString>>{
             {O::Detalle, "Flete 'express'"}, {O::ImporteSinIva, "100"}, {O::Importe, "121"}, {O::Cuenta, "4.1.01"}})
        o.SetTextMatrix(1, c, v);
    for (const auto& [c, v] : std::initializer_list<std::pair<int, QString>>{
             {O::Detalle, "Bono de descuento"}, {O::ImporteSinIva, "0"}, {O::Importe, "0"}, {O::TipoBono, "B1"}, {O::IdBono, bono}})
        o.SetTextMatrix(2, c, v);
    w.mPIVA = 21;
    w.ChkReparto->SetValue(true);
    w.mPideNroReparto = !viaje.isEmpty();
    w.mIdReparto = 0;
    w.txtReparto->SetText(viaje);
    w.lblTC->SetCaption(aplicado.isEmpty() ? QString() : tipoAplicado);
    for (auto [campo, desde, largo] : {std::tuple{"AP_SUCURSAL", 0, 4}, std::tuple{"AP_NUMERO", 4, 8}, std::tuple{"AP_LETRA", 12, 1}})
        if (ui::TextBox* b = w.Campo(campo)) b->SetText(aplicado.mid(desde, largo));
    w.mTotales->mRepuestosSinIVA = vb::Currency::FromInt(100);
    w.mTotales->mOtrosSinIVA = vb::Currency::FromInt(21);
}


// ---- payments of the fixture voucher (its receipt and collection entry) ----
// One row of the totals window's payment grid: payment code and amount as typed, then the bank
// and due date of a cheque, the member, coupon, authorisation and instalments of a card.
struct FilaPago {
    FilaPago(QString c, QString i, QString b = {}, QString v = {}, QString s = {}, QString cu = {}, QString a = {},
             QString n = {})
        : codigo(c), importe(i), banco(b), vencimiento(v), socio(s), cupon(cu), autorizacion(a), cuotas(n) {}
    QString codigo, importe;
    QString banco, vencimiento, socio, cupon, autorizacion, cuotas;
};
// The voucher paid at the counter with the rows, as the totals window leaves it: `cobrado` what
// it took (payments and discounts granted), `descuentos` the discounts, the vouchers paid its
// total, sold in cash.
inline void Pagos(FrmMvVentas& w, const std::vector<FilaPago>& filas, vb::Currency cobrado,
                  vb::Currency descuentos = vb::Currency()) {
    namespace MP = ColMediosPago;
    clsTotales& t = *w.mTotales;
    t.FrmMvVTotales = std::make_unique<FrmMvVentasTotales>();
    t.FrmMvVTotales->AseguraCarga();
    ui::GridModel& g = *t.FrmMvVTotales->MSFlexGrid2;
    ModMediosDePago::InicializaGridsMP(g, t.FrmMvVTotales.get());
    g.SetRows(static_cast<int>(filas.size()) + 1);
    for (int f = 1; f <= static_cast<int>(filas.size()); ++f) {
        const FilaPago& p = filas[static_cast<size_t>(f - 1)];
        const bool banco = !p.banco.isEmpty();
        for (auto [columna, texto] : {std::pair{MP::Cpte, p.codigo}, std::pair{MP::Importe, p.importe},
                                      std::pair{MP::CodBco, p.banco}, std::pair{MP::Vencimiento, p.vencimiento},
                                      std::pair{MP::Serie, banco ? QString("A") : QString()},
                                      std::pair{MP::Numero, banco ? QString("123") : QString()},
                                      std::pair{MP::SocioNro, p.socio}, std::pair{MP::CuponNro, p.cupon},
                                      std::pair{MP::Autorizacion, p.autorizacion}, std::pair{MP::Cuotas, p.cuotas}})
            g.SetTextMatrix(f, columna, texto);
    }
    t.mTienePagos = true;
    t.mTotalCobrado = cobrado;
    t.mTotalDescuentos = descuentos;
    t.mTotalDebitos = t.mTotal;
    if (ui::TextBox* c = w.Campo("IDCOND_CPRA_VTA")) c->SetText("1");
}
// Paid whole in cash.
inline void PagoContado(FrmMvVentas& w) { Pagos(w, {{"1", vb::CStr(w.mTotales->mTotal)}}, w.mTotales->mTotal); }
inline QStringList Filas(ado::Connection& c, const QString& sql) {
    QStringList out;
    ado::RecordsetPtr rs = c.Execute(sql);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs->FieldCount(); ++i) fila << rs->Fields(i).Value.toString();
        out << fila.join("|");
    }
    return out;
}
inline QStringList Filas(const QString& sql) { return Filas(ModGlobal::gDB->gCnn, sql); }
// The fixture voucher as a sale: an invoice with its sales entry, paid whole in cash.
inline void VentaContado(FrmMvVentas& w, const QString& numero = "00000077") {
    Cpte(w, "FC", numero);
    PagoContado(w);
}
// `n` article lines of one yerba each at 1000 without VAT (1210 with it), with the totals and the
// sales entry's amounts they make, so that a voucher of any size balances.
inline void LineasDeVenta(FrmMvVentas& w, int n) {
    namespace A = ColArticulos;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(n + 1);
    for (int f = 1; f <= n; ++f)
        for (const auto& [c, t] : std::initializer_list<std::pair<int, QString>>{
                 {A::IdArticulo, "1001"}, {A::Descripcion, "Yerba mate 1 kg"}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"},
                 {A::IdDeposito, "1"}, {A::Cantidad, "1"}, {A::Coeficiente, "1"}, {A::CantidadBase, "1"}, {A::Importe, "1210"},
                 {A::ImporteSinIva, "1000"}, {A::Total, "1000"}, {A::TotalMostrado, "1210"}, {A::Exento, "0"},
                 {A::AlicIva, "21"}, {A::Costo, "2100"}})
            g.SetTextMatrix(f, c, t);
    w.mPIVA = 21;
    clsTotales& t = *w.mTotales;
    t.mTotal = vb::Currency::FromInt(1210 * n);
    t.mNetoGravado = vb::Currency::FromInt(1000 * n);
    t.mImporteIVA = vb::Currency::FromInt(210 * n);
    t.mRepuestosSinIVA = vb::Currency::FromInt(1000 * n);
}
// The statements a batch holds (its BEGIN left out), as the data layer counts them.
inline int SentenciasDelLote(const QString& lote) {
    int n = 0;
    for (const ado::sql::Statement& s : ado::sql::SplitBatch(ado::sql::Tokenize(lote).tokens))
        if (s.kind != ado::sql::StmtKind::Begin) ++n;
    return n;
}
// The entries of the stored vouchers that do not balance: "type|branch|number|letter|entry|difference".
inline QStringList AsientosDesbalanceados(ado::Connection& c) {
    return Filas(c, "SELECT TC, Sucursal, Numero, Letra, [NUMERO ASIENTO], SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe "
                    "ELSE -Importe END) FROM MV_ASIENTOS GROUP BY Periodo, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, TC, "
                    "Sucursal, Numero, Letra HAVING SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE -Importe END) <> 0");
}
// The entry rows stored for a voucher key, as "side|sum" per side.
inline QStringList LadosAsiento(ado::Connection& c, const QString& tc, const QString& numero) {
    return Filas(c, "SELECT [Debe-Haber], SUM(Importe) FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND NUMERO = '" + numero +
                        "' GROUP BY [Debe-Haber] ORDER BY [Debe-Haber]");
}
inline int Cuenta(const QString& tabla) {
    return static_cast<int>(testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM " + tabla));
}
inline int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }

// A checksum of every table's rows but AUX_ERR and the settings' change counter (which every
// write of a setting moves, also one that leaves its value: a window's closing writes its column
// widths), read through the given connection.
inline QStringList Sumas(ado::Connection& c) {
    QStringList out;
    QStringList tablas = c.Tables();
    tablas.sort(Qt::CaseInsensitive);
    for (const QString& t : tablas) {
        if (t.compare("AUX_ERR", Qt::CaseInsensitive) == 0 || t.compare("TA_CAMBIOS_CONFIGURACION", Qt::CaseInsensitive) == 0)
            continue;
        QStringList filas;
        try {
            filas = Filas(c, "SELECT * FROM " + t);
        } catch (const vb::VbError&) {
            continue;
        }
        filas.sort();
        out << t + ":" + QCryptographicHash::hash(filas.join("\n").toUtf8(), QCryptographicHash::Sha1).toHex();
    }
    return out;
}

// The detail the failure and kill tests give their fixture delivery note: the lines, task and
// other concepts of Detalle (the bond line with number "0"), its own lines reserved for the route,
// and quotation 0001-00000003-X applied; and the rows it leaves stored (FilasDetalle).
inline void DetalleDePrueba(FrmMvVentas& w) { Detalle(w, "0", QString(), "PR", "000100000003X"); }
inline const QStringList& FilasDetalleDePrueba() {
    static const QStringList filas{"lineas 2", "tareas 1", "observaciones 2", "reservas 3", "aplicaciones 1"};
    return filas;
}

// How many rows of each table one stored voucher has besides its header.
inline QStringList FilasDetalle(ado::Connection& c, const QString& tc, const QString& clave) {
    const QString t = "'" + tc + "'", k = "'" + clave + "'";
    QStringList out;
    out << "lineas " + QString::number(Filas(c, "SELECT Secuencia FROM V_MV_CPTEINSUMOS WHERE TC = " + t + " AND IdComprobante = " + k).size());
    out << "tareas " + QString::number(Filas(c, "SELECT Secuencia FROM V_MV_CPTETAREAS WHERE TC = " + t + " AND IdComprobante = " + k).size());
    out << "observaciones " + QString::number(Filas(c, "SELECT ID FROM V_MV_CPTE_OBSERV WHERE TC = " + t + " AND IdComprobante = " + k).size());
    out << "reservas " + QString::number(Filas(c, "SELECT ID FROM V_MV_RESERVAS WHERE TC = " + t + " AND IDCOMPROBANTE = " + k).size());
    out << "aplicaciones " + QString::number(Filas(c, "SELECT ID FROM MV_APLICACION WHERE TC = " + t + " AND IDCOMPROBANTE = " + k).size());
    return out;
}

// The totals of a voucher: total, taxed and untaxed net, the VAT slots (rate, base, VAT) and
// the perceptions and internal taxes; the sales entry takes the nets so that it balances.
struct ImportesCpte {
    const char* total = "0";
    const char* neto = "0";
    const char* noGravado = "0";
    std::vector<std::tuple<QString, const char*, const char*>> iva;
    const char* percepcionIB = "0";
    const char* porcentajeIB = "0";
    const char* internos = "0";
};

inline void PoneImportes(FrmMvVentas& w, const ImportesCpte& t) {
    const auto m = [](const char* importe) { return vb::Currency::Parse(importe); };
    clsTotales& x = *w.mTotales;
    x.mTotal = m(t.total);
    x.mNetoGravado = m(t.neto);
    x.mNetoNoGravado = m(t.noGravado);
    QString* tasas[] = {&x.mAlicIVA, &x.mAlicIVA2, &x.mAlicIVA3};
    vb::Currency* bases[] = {&x.mNetoGravado1CDto, &x.mNetoGravado2CDto, &x.mNetoGravado3CDto};
    vb::Currency* importes[] = {&x.mImporteIVA, &x.mImporteIVA2, &x.mImporteIVA3};
    for (size_t i = 0; i < 3; ++i) {
        *tasas[i] = i < t.iva.size() ? std::get<0>(t.iva[i]) : QString();
        *bases[i] = i < t.iva.size() ? m(std::get<1>(t.iva[i])) : vb::Currency();
        *importes[i] = i < t.iva.size() ? m(std::get<2>(t.iva[i])) : vb::Currency();
    }
    x.mPercepcionIBrutos = m(t.percepcionIB);
    x.mPorcentajeRetIB = m(t.porcentajeIB);
    x.mImpuestoInterno = m(t.internos);
    x.mRepuestosSinIVA = x.mNetoGravado + x.mNetoNoGravado;
}

}  // namespace grabaciontest
