// The ways one save ends, on each engine: stored and read back; a taken number renumbered or,
// for invoices under a "KR" program, left to the window; a statement or the COMMIT failing
// (through the data layer's fault switch), each leaving every table as before but AUX_ERR and no
// transaction open. The CAE's outcomes are in GrabacionCAE_test.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "platform/db/AdoImpl.h"
#include "platform/db/SchemaEngineFixture.h"
#include "platform/db/SqlBatch.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SchemaFixture.h"
#include "support/Slices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

using namespace grabaciontest;

namespace {

class GrabacionTest : public DemoEngineTest {
protected:
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        otra_.reset();
        DemoEngineTest::TearDown();
    }
#ifdef KR_FAULT_INJECTION
    void FallaEn(int k, long nativo, const std::function<void(FrmMvVentas&)>& llena, const QStringList& antes,
                 const std::function<void(const QString&)>& lote = {});
#endif
    std::unique_ptr<ado::Connection> Otra() {
        auto c = std::make_unique<ado::Connection>();
        c->CommandTimeout = 5;
        c->CheckLogin = false;
        c->Open(ConnText());
        return c;
    }
    // The checksums of Sumas as another station reads them: every table but AUX_ERR and the
    // settings' change counter, every row, every column (a view holds no rows of its own), on one
    // connection of its own kept for the case and read through its engine itself, each row as the
    // engine writes it (SQLite: every value as its SQL literal; PostgreSQL: the row's own text),
    // many tables in one statement.
    QStringList SumasDeOtra();
    static void Sql(const QString& batch) { ModGlobal::gDB->gCnn.Execute(batch); }
    // The statements the fixture voucher's batch runs after BEGIN, counted on the batch of one
    // save (whose rows are then deleted again).
    int SentenciasDelLote() {
        // The booklet is put back too: ahead of the number, the next save would leave its statement out.
        const QString talonario = Filas("SELECT R_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'RM'").value(0);
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "RM");
        DetalleDePrueba(w);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(FilasDetalle(ModGlobal::gDB->gCnn, "RM", "000100000077R"), FilasDetalleDePrueba());
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_CPTEACCIONES",
                              "V_MV_STOCK"})
            Sql(QString("DELETE FROM ") + t + " WHERE TC = 'RM' AND IdComprobante = '000100000077R'");
        Sql("DELETE FROM V_MV_RESERVAS WHERE TC = 'RM' DELETE FROM MV_APLICACION DELETE FROM AUX_ERR");
        Sql("UPDATE V_TA_CPTE SET R_ULTIMO_NRO = " + (talonario.isEmpty() ? QString("NULL") : talonario) +
            " WHERE CODIGO = 'RM'");
        return static_cast<int>(ado::sql::SplitBatch(ado::sql::Tokenize(servicios.Ultima("EjecutaLote")).tokens).size()) - 1;
    }

private:
    std::unique_ptr<ado::Connection> otra_;
    struct {
        long long version = -1;
        QList<std::pair<QString, QString>> lista;
    } tablas_;
};

QStringList GrabacionTest::SumasDeOtra() {
    if (!otra_) otra_ = Otra();
    ado::sql::Backend& b = *otra_->impl()->backend;
    const auto corre = [&b](const QString& sql) {
        ado::sql::RunResult r = b.Run(sql, {}, true);
        // A schema changed by another connection (its statistics): once more on the new one.
        for (int vez = 0; vez < 2 && r.schemaChanged; ++vez) {
            b.SchemaVersion();
            r = b.Run(sql, {}, true);
        }
        return r;
    };
    const auto nombre = [](QString n) { return '"' + n.replace('"', "\"\"") + '"'; };
    // The tables (as the engine spells them) and what one of their rows reads as, read again only
    // when the schema moved.
    const long long version = b.SchemaVersion();
    if (version == -1 || version != tablas_.version) {
        tablas_ = {};
        tablas_.version = version;
        if (b.Dialecto().Engine() == QLatin1String("PostgreSQL")) {
            const ado::sql::RunResult r = corre("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                                                "AND relkind IN ('r', 'p')");
            EXPECT_TRUE(r.ok) << r.error.description.toStdString();
            for (const ado::sql::Row& f : r.rows.rows) tablas_.lista.append({f[0].toString(), "kr_suma::text"});
        } else {
            const ado::sql::RunResult r = corre(
                "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' AND "
                "m.name NOT LIKE 'sqlite!_%' ESCAPE '!' AND substr(m.name, 1, 8) <> 'kr_trgm:' ORDER BY m.name, p.cid");
            EXPECT_TRUE(r.ok) << r.error.description.toStdString();
            for (const ado::sql::Row& f : r.rows.rows) {
                const QString t = f[0].toString(), valor = "quote(kr_suma." + nombre(f[1].toString()) + ")";
                if (tablas_.lista.isEmpty() || tablas_.lista.back().first != t) tablas_.lista.append({t, valor});
                else tablas_.lista.back().second += " || ',' || " + valor;
            }
        }
        auto& l = tablas_.lista;
        std::sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first.compare(y.first, Qt::CaseInsensitive) < 0; });
        l.removeIf([](const auto& t) {
            return t.first.compare("AUX_ERR", Qt::CaseInsensitive) == 0 ||
                   t.first.compare("TA_CAMBIOS_CONFIGURACION", Qt::CaseInsensitive) == 0;
        });
    }
    const auto& tablas = tablas_.lista;
    QHash<QString, QStringList> filas;
    QSet<QString> leidas;
    const auto lee = [&](qsizetype desde, qsizetype hasta) {
        QStringList partes;
        for (qsizetype i = desde; i < hasta; ++i)
            partes << "SELECT " + ModGlobal::LiteralSQL(tablas[i].first) + ", " + tablas[i].second + " FROM " + nombre(tablas[i].first) +
                          " AS kr_suma";
        const ado::sql::RunResult r = corre(partes.join(" UNION ALL "));
        if (!r.ok) return;
        for (const ado::sql::Row& f : r.rows.rows) filas[f[0].toString()] << f[1].toString();
        for (qsizetype i = desde; i < hasta; ++i) leidas.insert(tablas[i].first);
    };
    constexpr qsizetype kPorLectura = 40;
    for (qsizetype i = 0; i < tablas.size(); i += kPorLectura) {
        const qsizetype hasta = qMin(i + kPorLectura, tablas.size());
        lee(i, hasta);
        // A table that cannot be read is left out, as Sumas leaves it; the others are read one by one.
        if (!leidas.contains(tablas[i].first))
            for (qsizetype k = i; k < hasta; ++k) lee(k, k + 1);
    }
    QStringList out;
    for (const auto& [t, fila] : tablas) {
        if (!leidas.contains(t)) continue;
        QStringList l = filas.value(t);
        l.sort();
        out << t + ":" + QCryptographicHash::hash(l.join("\n").toUtf8(), QCryptographicHash::Sha1).toHex();
    }
    return out;
}

// A setting saved by this program, or changed by another station, counts at the next save (the
// save takes the settings table again as it starts): a delivery note moves stock only while
// DescargaStockRemitos says so.
TEST_P(GrabacionTest, TheNextSaveSeesASettingSavedHereOrByAnotherStation) {
    NombrePrograma n("KR_V_MV_VENTAS");
    const auto stockDelRemito = [&] {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "RM");
        DetalleDePrueba(w);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        const int filas = Cuenta("V_MV_STOCK WHERE TC = 'RM' AND IdComprobante = '000100000077R'");
        // Undone by another connection, so that nothing of it is written through this one.
        auto otra = Otra();
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_CPTEACCIONES",
                              "V_MV_STOCK"})
            otra->Execute(QString("DELETE FROM ") + t + " WHERE TC = 'RM' AND IdComprobante = '000100000077R'");
        otra->Execute("DELETE FROM V_MV_RESERVAS WHERE TC = 'RM' DELETE FROM MV_APLICACION DELETE FROM AUX_ERR");
        return filas;
    };
    ModGlobal::GrabaCfg("DescargaStockRemitos", QString("SI"));
    EXPECT_GT(stockDelRemito(), 0);
    EXPECT_EQ(ModGlobal::Cfg("DescargaStockRemitos"), "SI");   // read after the save: kept
    Otra()->Execute("UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'DescargaStockRemitos'");
    EXPECT_EQ(stockDelRemito(), 0);
    ModGlobal::GrabaCfg("DescargaStockRemitos", QString("SI"));
    EXPECT_GT(stockDelRemito(), 0);
}

// Stored whole: the header read back through the database.
TEST_P(GrabacionTest, StoredAndReadBack) {
    Sql("DELETE FROM V_MV_CPTE");
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "RM");
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_FALSE(w.mRenumerar);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Filas("SELECT TC, Nombre, DOMICILIO, CodigoPostal, IdComplemento, CondicionIva, Observaciones FROM V_MV_CPTE "
                    "WHERE IdComprobante = '000100000077R' AND Importe = 1000.5")
                  .join("\n")
                  .toStdString(),
              ("RM  |O'Brien Juan|Calle D'Elia " + QString(48, 'x') + "|1234567890|0|   3|it's a test").toStdString());
    EXPECT_EQ(Filas("SELECT CONVERT(varchar(10), Fecha, 103) FROM V_MV_CPTE WHERE IdComprobante = '000100000077R'"),
              QStringList{"15/03/2024"});
    EXPECT_EQ(Cuenta("AUX_ERR"), 0);
}

// The header boxes take the widths of their columns from each engine's catalogue (the narrower
// of two columns; a box of no text column keeps its own), and texts exactly as wide as their
// columns are stored whole.
TEST_P(GrabacionTest, TheHeaderBoxesTakeTheWidthsOfTheirColumns) {
    DB_Dll& db = ModGlobal::gDB.Get();
    EXPECT_EQ(db.LargoCampoDB("V_MV_CPTE", "nombre"), 100);
    EXPECT_EQ(db.LargoCampoDB("V_MV_CPTE", "IdComprobante"), 13);
    EXPECT_EQ(db.LargoCampoDB("MV_ASIENTOS", "Detalle"), 255);
    for (const char* columna : {"Importe", "Fecha", "ClasePrecio", "NoExiste"}) EXPECT_EQ(db.LargoCampoDB("V_MV_CPTE", columna), 0);
    EXPECT_EQ(db.LargoCampoDB("NO_EXISTE", "Nombre"), 0);
    FrmMvVentas w;
    w.LimitaLargoCampos();
    const std::pair<const char*, int> cajas[] = {
        {"Nombre", 100},      {"DOMICILIO", 100},  {"LOCALIDAD", 50},  {"CODIGOPOSTAL", 10}, {"CONCEPTO", 255},
        {"TELEFONO", 50},     {"IDDEPOSITO", 4},   {"DOCUMENTOTIPO", 4}, {"ADICIONALDMD", 255},
        {"NroComprobanteAsociado", 20}, {"AP_NUMERO", 8}, {"recomendado_por", 50}, {"CLASEPR", 0}, {"Fecha", 10}};
    for (const auto& [campo, largo] : cajas) EXPECT_EQ(w.Campo(campo)->MaxLength(), largo) << campo;

    Sql("DELETE FROM V_MV_CPTE");
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    Cpte(w, "RM");
    const QString nombre(100, 'n'), localidad(50, 'l'), telefono(50, '5'), adicional(255, 'a');
    w.Campo("NOMBRE")->SetText(nombre);
    w.Campo("LOCALIDAD")->SetText(localidad);
    w.Campo("TELEFONO")->SetText(telefono);
    w.Campo("ADICIONALDMD")->SetText(adicional);
    const QString domicilio = "D'Elia " + QString(93, 'x');
    w.Campo("DOMICILIO")->SetText(domicilio);
    w.Campo("CODIGOPOSTAL")->SetText("B1636ABC12");
    EXPECT_TRUE(w.LargosValidos());
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT Nombre, DOMICILIO, Localidad, CodigoPostal, TELEFONO, AdicionalDMD FROM V_MV_CPTE "
                    "WHERE IdComprobante = '000100000077R'"),
              QStringList{nombre + "|" + domicilio + "|" + localidad + "|B1636ABC12|" + telefono + "|" + adicional});
}

// What the operator pastes or types into a header box is what the save stores, read back from
// each engine: control characters taken out (escapes whole, line breaks and tabs as blanks),
// apostrophes kept, and what goes past the column's width refused at entry; the box says why.
TEST_P(GrabacionTest, WhatTheHeaderBoxesTakeIsWhatIsStored) {
    Sql("DELETE FROM V_MV_CPTE");
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.LimitaLargoCampos();
    Cpte(w, "RM");
    const QString x87(87, 'x');
    const struct {
        const char *campo, *columna;
        QString pegado, guardado, aviso;
    } casos[] = {
        {"NOMBRE", "Nombre", "O'Brien \x1b[1mJuan\x1b[0m", "O'Brien Juan",
         "El Nombre no admite caracteres de control: se quitaron"},
        {"DOMICILIO", "DOMICILIO", "Calle D'Elia\t" + x87 + "yyy", "Calle D'Elia " + x87,
         "El Domicilio no admite caracteres de control: se quitaron\nEl Domicilio admite hasta 100 caracteres"},
        {"LOCALIDAD", "Localidad", "Villa Gral. O'Higgins", "Villa Gral. O'Higgins", ""},
        {"CODIGOPOSTAL", "CodigoPostal", "B1636ABC123", "B1636ABC12", "El Código Postal admite hasta 10 caracteres"},
        {"CONCEPTO", "Observaciones", "it's\r\na test\x07\x1b]0;t\x07", "it's a test",
         "El Observación no admite caracteres de control: se quitaron"},
    };
    QStringList columnas, guardados;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        ui::TextBox* caja = w.Campo(c.campo);
        caja->SetText("");
        QGuiApplication::clipboard()->setText(c.pegado);
        caja->paste();
        EXPECT_EQ(caja->Text(), c.guardado);
        EXPECT_EQ(caja->Aviso(), c.aviso);
        columnas << c.columna;
        guardados << c.guardado;
    }
    EXPECT_TRUE(w.LargosValidos());
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT " + columnas.join(", ") + " FROM V_MV_CPTE WHERE IdComprobante = '000100000077R'"),
              QStringList{guardados.join("|")});
}

// A card line's member, coupon, authorisation and remarks that nobody gave reach the save as the
// totals window's "1"s; the entry line stores them blank. Data typed are stored as typed, a "1"
// too when the account asks for its card data and the remarks are the cashier's.
TEST_P(GrabacionTest, CardDataNobodyGaveAreStoredBlank) {
    namespace MP = ColMediosPago;
    struct Caso {
        const char* que;
        QString cuenta, socio, cupon, autorizacion, observaciones;
        QString guardado;   // TJ_NroSocio|TJ_NroCupon|TJ_Autorizo|TJ_Observaciones of the card line
    };
    const Caso casos[] = {
        {"account 2 never asks: the window's 1s", "2", "1", "1", "1", "1", "|||"},
        {"account 2, data given", "2", "4509", "77", "A1", "", "4509|77|A1|"},
        {"account 7 asks, dialog left empty: the accept pass's 1s", "7", "1", "1", "1", "1", "|||"},
        {"account 7 asks, the cashier typed 1s", "7", "1", "1", "1", "cliente habitual", "1|1|1|cliente habitual"},
    };
    NombrePrograma n("KR_V_MV_VENTAS");
    int numero = 77;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        testenv::GtestOperator op;
        FrmMvVentas w;
        const QString nro = QString::number(numero++).rightJustified(8, '0');
        Cpte(w, "FC", nro);
        Pagos(w, {{"1", "500,5"}, {c.cuenta, "500", "", "", c.socio, c.cupon, c.autorizacion, "1"}},
              vb::Currency::Parse("1000.5"));
        w.mTotales->FrmMvVTotales->MSFlexGrid2->SetTextMatrix(2, MP::Observaciones, c.observaciones);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        // The card line of the receipt's entry: 500 on the debit side, the card's account.
        const QStringList filas = Filas(
            "SELECT TJ_NroSocio, TJ_NroCupon, TJ_Autorizo, TJ_Observaciones FROM MV_ASIENTOS WHERE Sucursal <> '0099' "
            "AND TJ_Cuotas = 1 AND Importe = 500 AND [Debe-Haber] = 'D'");
        ASSERT_EQ(filas.size(), 1) << filas.join("\n").toStdString();
        QStringList campos = filas[0].split('|');
        for (QString& t : campos) t = t.trimmed();
        EXPECT_EQ(campos.join('|'), c.guardado);
        Sql("DELETE FROM MV_ASIENTOS WHERE TJ_Cuotas = 1 AND Sucursal <> '0099'");
    }
}

// An ordinary invoice chosen after an electronic one on the demo takes the ordinary booklet's
// point of sale and number, and leaves the electronic booklet (point of sale 0005) where the
// agency's numbering has it.
TEST_P(GrabacionTest, AnOrdinaryInvoiceAfterAnElectronicOneKeepsOffItsBooklet) {
    Config("USAFCELECTRONICA", "SI");
    Config("PV_eFactura", "0005");
    const auto talonario = [](int n) {
        return Filas(QString("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = %1").arg(n)).value(0);
    };
    const QString electronico = talonario(2);
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "FC");
    w.CmbTC->Clear();
    w.LlenaTiposCpte();
    w.LlenaTiposCpteTicket();
    w.SeleccionaTC(w.ObtieneIndexTC("EFC"));
    ASSERT_TRUE(ModFacturacionElectronica::gEsElectronica);
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0005");
    w.SeleccionaTC(w.ObtieneIndexTC("FC"));
    ASSERT_FALSE(ModFacturacionElectronica::gEsElectronica);
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0001");
    const QString numero = w.Campo("NUMERO")->Text();
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Importe = 1000.5"),
              QStringList{"0001" + numero + "B"});
    EXPECT_EQ(talonario(2), electronico);
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'FC' AND SUBSTRING(IdComprobante, 1, 4) = '0005'"), 0);
}

// Each type chosen in the list brings its own point of sale whatever type came before: the
// electronic invoice after an ordinary one takes the electronic point of sale 0005, and a
// quotation after the electronic invoice its own booklet's 0001, which its key validates.
TEST_P(GrabacionTest, EachTypeChosenBringsItsOwnPointOfSale) {
    Config("USAFCELECTRONICA", "SI");
    Config("PV_eFactura", "0005");
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "FC");
    w.CmbTC->Clear();
    w.LlenaTiposCpte();
    w.LlenaTiposCpteTicket();
    const struct {
        const char* tipo;
        const char* sucursal;
    } pasos[] = {{"FC", "0001"}, {"EFC", "0005"}, {"PR", "0001"}, {"EFC", "0005"}, {"FC", "0001"}, {"PR", "0001"}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.tipo);
        w.SeleccionaTC(w.ObtieneIndexTC(p.tipo));
        ASSERT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()).toUpper(), QString(p.tipo).toUpper());
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), p.sucursal);
        ui::TextBox* sucursal = w.Campo("SUCURSAL");
        w.CampoValida(sucursal);
        EXPECT_FALSE(w.mCampoConError);
    }
}

// The ways a save ends: its number found stored, or after its batch was sent.
TEST_P(GrabacionTest, WaysTheSaveEnds) {
    struct Caso {
        const char* nombre;
        QString programa, tipo;
        bool repetido;                  // the same key stored first
        std::function<void(FrmMvVentas&, testenv::GtestOperator&, testenv::ServiciosDePrueba&)> arma;
        int cabeceras;                  // V_MV_CPTE rows of the key afterwards
        int errores;                    // AUX_ERR rows
        bool error, renumerar;
    } casos[] = {
        // A number stored meanwhile is found under the numbering lock, before the batch: the
        // next free one replaces it at once, except under the "KR" rule.
        {"RM repetido", "KR_V_MV_VENTAS", "RM", true, {}, 2, 0, false, false},
        {"FC repetido bajo KR", "KR_V_MV_VENTAS", "FC", true, {}, 1, 1, true, false},
        {"FC repetido bajo otro nombre", "VENTAS_PRUEBA", "FC", true, {}, 2, 0, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM AUX_ERR DELETE FROM V_MV_CPTE_ELECTRONICOS");
        testenv::GtestOperator op;
        NombrePrograma n(c.programa);
        if (c.repetido) {
            FrmMvVentas primero;
            Cpte(primero, c.tipo);
            primero.ActualizarDatos();
            ASSERT_FALSE(primero.mCampoConError);
            // Only its header stands in the way (with its entry the save would refuse the key
            // before the batch: "El comprobante ya ha Sido Cargado").
            Sql("DELETE FROM MV_ASIENTOS");
        }
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, c.tipo);
        if (c.arma) c.arma(w, op, servicios);
        w.ActualizarDatos();
        EXPECT_EQ(w.mCampoConError, c.error);
        EXPECT_EQ(w.mRenumerar, c.renumerar);
        // Under the "KR" rule the taken number is left to the window, with no message of the engine.
        EXPECT_EQ(w.mNumeroTomado, QString(c.nombre) == "FC repetido bajo KR");
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), c.cabeceras);
        EXPECT_EQ(Cuenta("AUX_ERR"), c.errores);
    }
}

#ifdef KR_FAULT_INJECTION
// One save of the voucher `llena` fills, statement k of its batch (or its COMMIT) failing with
// native error `nativo`: nothing of the voucher stays (`antes`, the sums read on another
// connection), one error row holds the failing text (none when the connection is lost), no
// transaction stays open. `lote` sees the batch of the first run, whose COMMIT fails.
void GrabacionTest::FallaEn(int k, long nativo, const std::function<void(FrmMvVentas&)>& llena,
                            const QStringList& antes, const std::function<void(const QString&)>& lote) {
    const auto sumas = [&] { return SumasDeOtra(); };
    SCOPED_TRACE(QString("sentencia %1, error %2").arg(k).arg(nativo).toStdString());
    if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
    Sql("DELETE FROM AUX_ERR");
    testenv::GtestOperator op;
    // A program whose name does not begin with "KR" renumbers an invoice whose number was taken.
    NombrePrograma n("VENTAS_PRUEBA");
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    llena(w);
    if (k == 0) {
        servicios.ejecutaLote = [&lote](voucher::GrabacionCpte& g) {
            if (lote) lote(g.Batch);
            g.EjecutaLote();
        };
    }
    if (k == 0 && nativo == 3709) {
        // A COMMIT without answer: the server, still there, is asked whether the voucher is stored.
        op.ExpectMsgBox(ui::vbOK, "El comprobante no quedó grabado. Presione F2 para grabarlo.");
    } else if (k == 0) {
        op.ExpectMsgBox(ui::vbOK);
        op.ExpectMsgBox(ui::vbOK, "Transaccion Abortada");
    } else if (nativo == 3709) {
        // The one box of the loss; the cashier gives up (the connection stays closed).
        op.ExpectMsgBox(ui::vbCancel, "Se perdió la conexión con el servidor de la base de datos");
    } else if (nativo != 2627) {   // a taken number is renumbered, unseen
        op.ExpectMsgBox(ui::vbOK, QString::number(nativo));
    }
    servicios.fallaEnLote = ado::testing::FaultPlan{k, nativo};
    w.ActualizarDatos();
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(sumas(), antes);
    if (nativo == 3709) {
        EXPECT_EQ(ModGlobal::gDB->gCnn.State(), k == 0 ? ado::adStateOpen : ado::adStateClosed);
        return;
    }
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Cuenta("AUX_ERR"), 1);
    EXPECT_EQ(Filas("SELECT Error FROM AUX_ERR"), QStringList{QString::number(nativo)});
    // A later commit of open transactions finds nothing of it.
    ModGlobal::ConfirmaTransaccionesAbiertas();
    EXPECT_EQ(sumas(), antes);
}

// Every statement of the batch and its COMMIT failing in each way, the statements shared out
// among the slices by their index.
constexpr int kStatementSlices = 12;

KR_SLICED_TEST(GrabacionTest, FailureAtEveryStatement, kStatementSlices) {
    // The fixture voucher: an invoice with its sales entry, paid in cash (its receipt, collection
    // entry and application in the same batch). Its statements are counted from the batch the
    // first run (the COMMIT failing) sends: every slice makes that run, the first slice in each way.
    int sentencias = 1;
    const QStringList antes = SumasDeOtra();
    const auto cuenta = [&](const QString& lote) { sentencias = qMax(sentencias, grabaciontest::SentenciasDelLote(lote)); };
    const auto venta = [](FrmMvVentas& w) { VentaContado(w); };
    const long nativos[] = {2627L, 208L, 3709L};
    if (!slice.Holds(0)) FallaEn(0, nativos[0], venta, antes, cuenta);
    for (int k = 0; k <= sentencias; ++k)
        if (slice.Holds(k))
            for (long nativo : nativos) FallaEn(k, nativo, venta, antes, cuenta);
    // Header, sales entry, receipt booklet, collection entry, application, receipt header.
    EXPECT_GE(sentencias, 8);
    // Without a failure the same voucher is stored, both entries balanced.
    if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    VentaContado(w);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'CBCT' AND Sucursal <> '0099'"), 2);   // the demo's receipt left out
    EXPECT_TRUE(AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
}

// The same with a credit note of received bonus vouchers: its day's marks go with it or not at all.
KR_SLICED_TEST(GrabacionTest, FailureAtEveryStatementOfABonusCreditNote, kStatementSlices) {
    namespace O = ColOtrosConceptos;
    const QString libro = Filas("SELECT IDBONO FROM V_MV_BONOS WHERE CUENTACREDITO = '4.2.03'").value(0);
    ASSERT_FALSE(libro.isEmpty());
    const auto nota = [libro](FrmMvVentas& w) {
        Cpte(w, "NC");
        w.mNCDeBonos = true;
        ui::GridModel& o = *w.MSFlexGrid3;
        for (const auto& [c, t] : std::initializer_list<std::pair<int, QString>>{
                 {O::Detalle, "Bonos de compra Cooperativa Escolar"}, {O::ImporteSinIva, "826,86"},
                 {O::Importe, "1000,5"}, {O::Cuenta, "4.2.03"}, {O::TipoBono, "BC"}, {O::IdBono, libro + "|10/03/2025"}})
            o.SetTextMatrix(1, c, t);
        w.mTotales->mRepuestosSinIVA = vb::Currency();
        w.mTotales->mOtrosSinIVA = vb::Currency::Parse("826.86");
    };
    int sentencias = 1;
    bool marca = false;
    const QStringList antes = SumasDeOtra();
    const auto cuenta = [&](const QString& lote) {
        sentencias = qMax(sentencias, grabaciontest::SentenciasDelLote(lote));
        marca = marca || lote.contains("UPDATE V_MV_BONOS_DETALLE SET IDNC");
    };
    if (!slice.Holds(0)) FallaEn(0, 208L, nota, antes, cuenta);
    for (int k = 0; k <= sentencias; ++k)
        if (slice.Holds(k))
            for (long nativo : {2627L, 208L, 3709L}) FallaEn(k, nativo, nota, antes, cuenta);
    EXPECT_TRUE(marca) << "the batch marks the day's vouchers";
    // Without a failure the note is stored with its marks.
    if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    nota(w);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE FECHARECEPCION = '20250310' AND IDNC = '000100000077B'"),
              QStringList{"5"});
}

// The same with the fixture delivery note and everything it carries (lines, task, other concepts,
// reservations, application).
KR_SLICED_TEST(GrabacionTest, FailureAtEveryStatementOfADeliveryNote, kStatementSlices) {
    // The lines' rows of each table go in one statement of several rows.
    const int sentencias = SentenciasDelLote();
    ASSERT_GE(sentencias, 10);
    const QStringList antes = SumasDeOtra();
    const auto remito = [](FrmMvVentas& w) {
        Cpte(w, "RM");
        DetalleDePrueba(w);
    };
    for (int k = 0; k <= sentencias; ++k)
        if (slice.Holds(k))
            for (long nativo : {2627L, 208L, 3709L}) FallaEn(k, nativo, remito, antes);
}

// The same with the fixture invoice made from the demo's two delivery notes chosen together: their
// applications and finishing marks roll back with the voucher.
KR_SLICED_TEST(GrabacionTest, FailureAtEveryStatementOfAnInvoiceOfSeveralNotes, kStatementSlices) {
    namespace O = ColOtrosConceptos;
    const auto factura = [](FrmMvVentas& w) {
        VentaContado(w);
        w.lblTC->SetCaption("RMS");
        ui::GridModel& o = *w.MSFlexGrid3;
        for (const auto& [c, v] : std::initializer_list<std::pair<int, QString>>{
                 {O::Detalle, "009900000021R,009900000022R"}, {O::ImporteSinIva, "0"}, {O::Importe, "0"}, {O::TipoBono, "RMS"}})
            o.SetTextMatrix(1, c, v);
    };
    int sentencias = 1;
    QString primero;
    const QStringList antes = SumasDeOtra();
    const auto cuenta = [&](const QString& lote) {
        primero = lote;
        sentencias = qMax(sentencias, grabaciontest::SentenciasDelLote(lote));
    };
    FallaEn(0, 2627L, factura, antes, cuenta);
    EXPECT_EQ(primero.count("INSERT INTO MV_APLICACION", Qt::CaseInsensitive), 3) << "both notes and the receipt's";
    EXPECT_EQ(primero.count("SET FechaFinalizacion", Qt::CaseInsensitive), 2);
    for (int k = 1; k <= sentencias; ++k)
        if (slice.Holds(k))
            for (long nativo : {2627L, 208L, 3709L}) FallaEn(k, nativo, factura, antes);
    // Without a failure both notes are applied and finished.
    if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    factura(w);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE IDCOMPROBANTE = '000100000077B' AND "
                    "TCO_ORIGEN = 'RM' ORDER BY IDCOMPROBANTE_ORIGEN"),
              QStringList({"009900000021R", "009900000022R"}));
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'RM' AND IdComprobante IN ('009900000021R', '009900000022R') AND "
                     "finalizada = 1 AND FechaFinalizacion IS NOT NULL"),
              2);
}
#endif


INSTANTIATE_TEST_SUITE_P(Engines, GrabacionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
