// Helpers of the save's tests: a voucher of the demo shop filled through the header boxes, the
// program's name for one case, and reads of what the main connection stores.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/db/SqlBatch.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/FrmMvVentas_Opciones.h"
#include "voucherdata/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>

namespace grabaciontest {

class NombrePrograma {
public:
    explicit NombrePrograma(const QString& nombre) : anterior_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(nombre);
    }
    ~NombrePrograma() { QCoreApplication::setApplicationName(anterior_); }

private:
    QString anterior_;
};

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
             {"CUENTA", "1"}, {"NOMBRE", "O'Brien Juan"}, {"CONDICIONIVA", "5"}, {"IDCOND_CPRA_VTA", "2"},
             {"DOMICILIO", "Calle D'Elia " + QString(48, 'x')}, {"CODIGOPOSTAL", "1234567890"},
             {"CONCEPTO", "it's a test"}, {"CLASEPR", "1 General"}, {"IdVendedor", ""}, {"IdLista", "1"},
             {"IdDeposito", "1"}}) {
        if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
    }
    // The demo shop's stock motive and deposit are "   1"; the checks inside the save look both up.
    w.mMotivoStockDefault = "   1";
    w.mGrabacionHabilitada = true;
    w.mTotales->mTotal = vb::Currency::Parse("1000.5");
    w.mTotales->mNetoGravado = vb::Currency::Parse("826.86");
    ImportesAsiento(w);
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
inline int Cuenta(const QString& tabla) { return Filas("SELECT COUNT(*) FROM " + tabla).value(0).toInt(); }
inline int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }

// A checksum of every table's rows but AUX_ERR, read through the given connection.
inline QStringList Sumas(ado::Connection& c) {
    QStringList out;
    QStringList tablas = c.Tables();
    tablas.sort(Qt::CaseInsensitive);
    for (const QString& t : tablas) {
        if (t.compare("AUX_ERR", Qt::CaseInsensitive) == 0) continue;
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

}  // namespace grabaciontest
