// The article lookup on a large table: opening the list (the mask query, first rows on screen)
// and narrowing it with F5 by a typed prefix, on 200 000 articles in an embedded database.
// Run by hand: bench_lookup_articles [--benchmark_filter=...]; KR_BENCH_INDEX=1 adds an index
// on the description to compare. BM_F5Sentencia times the statement F5 sends on its own.
#include "Entorno.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

const int kArticulos = smoke::Size(200000, 1000);
constexpr const char* kClave = "bench";

const char* kPalabras[] = {"TORNILLO", "TUERCA", "ARANDELA", "BULON", "CLAVO", "TACO", "MECHA", "LIJA",
                           "PINTURA", "CABLE", "CAÑO", "CODO", "LLAVE", "PINZA", "MARTILLO", "SERRUCHO"};


struct Entorno {
    QTemporaryDir carpeta;
    QString base;
    QString mascaras;
    QString consulta;

    Entorno() {
        qputenv("KR_HOME", carpeta.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (carpeta.path() + "/config").toUtf8());
        base = carpeta.path() + "/ventas.db";
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(base).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(raw);
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + base + ";");
        QString sql = LoteDeCarpeta("schema");
        sql += QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, Password) VALUES ('bench', 'G', 0, "
                       "'ZM000PR', '%1')\n")
                   .arg(secrets::HashPassword(kClave));
        c.Execute(sql);
        c.Execute("BEGIN TRANSACTION");
        QString lote;
        for (int i = 1; i <= kArticulos; ++i) {
            const QString desc = QString("%1 %2 MM %3").arg(kPalabras[i % 16]).arg(i % 97).arg(i);
            lote += QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('%1', '%2', %3)\n")
                        .arg(QString::number(i).rightJustified(25, ' '), desc)
                        .arg(i % 50 == 0 ? 1 : 0);
            if (i % 2000 == 0) {
                c.Execute(lote);
                lote.clear();
            }
        }
        c.Execute("COMMIT TRANSACTION");
        if (qEnvironmentVariableIntValue("KR_BENCH_INDEX") == 1)
            c.Execute("CREATE INDEX IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION)");
        c.Close();

        DB_Dll& db = ModGlobal::gDB.Get();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = "bench";
        db.gUserPassWord = kClave;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);

        mascaras = carpeta.path() + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        Lib_ClsCons3 clase;
        clase.gUsarMascarasConsultas = true;
        clase.gRutaMascaraConsultas = mascaras;
        QString campo, where;
        clase.ArmaConsulta("V_MA_ARTICULOS", campo, where, "", "", nullptr, consulta);
    }
};

Entorno& Base() {
    static Entorno entorno;
    return entorno;
}

void BM_AbreConsultaArticulos(benchmark::State& state) {
    Entorno& e = Base();
    for (auto _ : state) {
        Lib_FrmCons3 d;
        d.sql = e.consulta;
        d.Form_Load();
        benchmark::DoNotOptimize(d.ListView1().Count());
        state.counters["filas"] = d.ListView1().Count();
    }
}
BENCHMARK(BM_AbreConsultaArticulos)->Unit(benchmark::kMillisecond);

void BM_F5PorPrefijo(benchmark::State& state) {
    Entorno& e = Base();
    Lib_FrmCons3 d;
    d.sql = e.consulta;
    d.Form_Load();
    for (auto _ : state) {
        d.CmbSearch(0)->SetText("TUERCA 5");
        int tecla = ui::vbKeyF5;
        d.CmbSearch_KeyDown(0, tecla, 0);
        state.counters["filas"] = d.ListView1().Count();
        state.PauseTiming();
        d.sql = d.SqlInicial();   // back to the first query without timing its reload
        d.Form_Load();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_F5PorPrefijo)->Unit(benchmark::kMillisecond);

// The statement that F5 sends, alone through the data access object (every field of every row
// read): BM_F5PorPrefijo less this is what the window adds. The goal is the window within 1.5
// times its statement.
void BM_F5Sentencia(benchmark::State& state) {
    Entorno& e = Base();
    Lib_FrmCons3 d;
    d.sql = e.consulta;
    d.Form_Load();
    d.CmbSearch(0)->SetText("TUERCA 5");
    int tecla = ui::vbKeyF5;
    d.CmbSearch_KeyDown(0, tecla, 0);
    const QString sentencia = d.sql;
    for (auto _ : state) {
        QString texto = sentencia;
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(texto, rs);
        long filas = 0;
        for (; !rs.EOF_(); rs.MoveNext(), ++filas)
            for (int i = 0; i < rs.FieldCount(); ++i) benchmark::DoNotOptimize(rs.Fields(i).Value);
        state.counters["filas"] = filas;
    }
}
BENCHMARK(BM_F5Sentencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return CorreBenchmarks(argc, argv, [] { Base(); });
}
