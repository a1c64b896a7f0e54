// The mask file on disk: the eleven default records byte for byte, damaged files read as far as
// they hold whole records, appending after a partial record, and the select list of the LIKE
// searches built from a mask.
#include "lookup/ModGlobal_Mascaras.h"
#include "support/TestEnv.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Campo(const char* texto, int ancho) {
    QByteArray b(texto);
    b.append(QByteArray(ancho - b.size(), ' '));
    return b;
}

QByteArray Registro(const char* titulo, const char* tabla, const char* campos) {
    return Campo(titulo, 100) + Campo(tabla, 100) + Campo(campos, 500) + Campo("", 500) + "\r\n";
}

QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(Mascaras, LasOnceMascarasPorDefectoByteAByte) {
    const QString ruta = testenv::TempFolder("mascaras-defecto") + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(ruta);
    const QByteArray esperado =
        Registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
        Registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
        Registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
        Registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
        Registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
        Registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
        Registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
        Registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") +
        Registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
        Registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
        Registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");
    const QByteArray escrito = LeeArchivo(ruta);
    ASSERT_EQ(escrito.size(), 11 * 1202);
    EXPECT_EQ(escrito, esperado);

    // Read back: every record in order, the first match for a name in any case.
    QStringList claves;
    ModGlobal::RecorreMascaras(ruta, [&](const RegMascaraConsulta& r) {
        claves << r.Clave();
        EXPECT_EQ(r.FinLinea, "\r\n");
        return true;
    });
    EXPECT_EQ(claves.size(), 11);
    EXPECT_EQ(claves.at(8), "V_TA_Tareas");
    const auto tareas = ModGlobal::BuscaMascara(ruta, "  v_ta_tareas ");
    ASSERT_TRUE(tareas.has_value());
    EXPECT_EQ(tareas->Campos.trimmed(), "|Descripcion|IdTarea|");
}

TEST(Mascaras, ArchivoDanadoSeLeeHastaElUltimoRegistroEntero) {
    const QString carpeta = testenv::TempFolder("mascaras-danadas");
    const QString ruta = carpeta + "/consultas.vqd";
    // One whole record, then a partial one that holds a matching table name.
    Escribir(ruta, Registro("A", "T_UNO", "|X|Y|") + Registro("B", "T_DOS", "|Z|W|").left(300));
    EXPECT_TRUE(ModGlobal::BuscaMascara(ruta, "T_UNO").has_value());
    EXPECT_FALSE(ModGlobal::BuscaMascara(ruta, "T_DOS").has_value());

    // Appending goes over the partial record and leaves whole records only.
    RegMascaraConsulta reg;
    reg.Tabla = "T_TRES";
    reg.Campos = QString(600, 'c');   // cut at 500
    ModGlobal::AgregaMascara(ruta, reg);
    const QByteArray bytes = LeeArchivo(ruta);
    ASSERT_EQ(bytes.size(), 2 * 1202);
    EXPECT_EQ(bytes.mid(1202 + 200, 500), QByteArray(500, 'c'));
    EXPECT_EQ(bytes.right(2), "\r\n");

    // Shorter than a record, empty, or a folder: no record and no failure.
    Escribir(ruta, QByteArray("V_MA_ARTICULOS"));
    EXPECT_FALSE(ModGlobal::BuscaMascara(ruta, "V_MA_ARTICULOS").has_value());
    EXPECT_FALSE(ModGlobal::BuscaMascara(carpeta, "V_MA_ARTICULOS").has_value());
}

TEST(Mascaras, FinDeLosCamposConNulosY255) {
    const QString ruta = testenv::TempFolder("mascaras-nulos") + "/consultas.vqd";
    QByteArray tabla("VT_CLIENTES");
    tabla.append('\0').append('\xFF');
    QByteArray bytes = Campo("T", 100) + tabla + QByteArray(100 - tabla.size(), ' ') + Campo("|A|B|", 500) +
                       QByteArray(500, '\0') + "\r\n";
    Escribir(ruta, bytes);
    const auto reg = ModGlobal::BuscaMascara(ruta, "vt_clientes");
    ASSERT_TRUE(reg.has_value());
    EXPECT_TRUE(reg->CondicionLimpia().isEmpty());
}

TEST(Mascaras, ArmaCamposConsultaParaLasBusquedasLike) {
    const QString ruta = testenv::TempFolder("mascaras-like") + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(ruta);
    struct Caso {
        const char* tabla;
        bool stock;
        const char* campos;
        const char* primero;
    };
    const Caso casos[] = {
        {"vt_clientes", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"V_MA_ARTICULOS", false, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "V_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", true, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"SIN_MASCARA", false, "*", ""},
    };
    for (const Caso& c : casos) {
        QString campos, primero = "basura";
        ModGlobal::ArmaCamposConsulta(ruta, c.tabla, campos, primero, c.stock);
        EXPECT_EQ(campos, c.campos) << c.tabla;
        EXPECT_EQ(primero, c.primero) << c.tabla;
    }

    // An existing empty file is not completed: no masks, "*".
    const QString vacio = testenv::TempFolder("mascaras-vacio") + "/consultas.vqd";
    Escribir(vacio, QByteArray());
    QString campos, primero;
    ModGlobal::ArmaCamposConsulta(vacio, "VT_CLIENTES", campos, primero, false);
    EXPECT_EQ(campos, "*");
    EXPECT_EQ(LeeArchivo(vacio).size(), 0);

    // A record of the stock table ahead of the article record is used, without Deposito.
    const QString propia = testenv::TempFolder("mascaras-stk") + "/consultas.vqd";
    RegMascaraConsulta stk;
    stk.Tabla = "STK_MA_ARTICULOS";
    stk.Campos = "|IDARTICULO|STOCK|";
    ModGlobal::AgregaMascara(propia, stk);
    ModGlobal::CargaMascarasDefault(propia);
    ModGlobal::ArmaCamposConsulta(propia, "STK_MA_ARTICULOS", campos, primero, true);
    EXPECT_EQ(campos, "STK_MA_ARTICULOS.IDARTICULO,STK_MA_ARTICULOS.STOCK");
}

}  // namespace
