// Helpers of the save's tests: a voucher of the demo shop filled through the header boxes, the
// program's name for one case, and reads of what the main connection stores.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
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
