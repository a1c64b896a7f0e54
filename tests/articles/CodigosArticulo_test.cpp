// The numbering rules of the article window and the texts of its master-row statements, without
// a database.
#include "articles/ArticuloGrabacion.h"
#include "articles/CodigosArticulo.h"
#include <gtest/gtest.h>

namespace {

TEST(CodigosArticulo, CodigoMaestroDesdeMaximo) {
    struct Caso {
        char prefijo;
        const char* maximo;   // nullptr: the prefix has no code
        const char* codigo;
    } casos[] = {
        {' ', nullptr, ""},          // a blank series is only continued
        {'1', nullptr, "1000"},      // so an empty table gives 1000
        {' ', "  12", " 013"},       // the numbers 1 to 12 right-aligned
        {' ', " 013", " 014"},
        {' ', " 999", ""},           // full: the search moves on to 1000
        {'1', "1006", "1007"},
        {'1', "1999", ""},           // 2000 belongs to the next digit
        {'9', "9999", ""},           // full: the search moves on to A001
        {'A', nullptr, "A001"},
        {'A', "A005", "A006"},
        {'A', "A999", ""},
        {'1', "1ABC", ""},           // a maximum that is no number counts as full
        {'A', "ABC", ""},
        {'a', "a7", "a008"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.prefijo) + " / " + (c.maximo ? c.maximo : "none"));
        EXPECT_EQ(CodigosArticulo::CodigoMaestroDesdeMaximo(QChar(c.prefijo), c.maximo ? c.maximo : "", c.maximo != nullptr),
                  QString(c.codigo));
    }
    EXPECT_EQ(CodigosArticulo::PrefijosMaestro().size(), 62);
    EXPECT_TRUE(CodigosArticulo::PrefijosMaestro().startsWith(" 123456789AB"));
}

TEST(CodigosArticulo, CodigoArticuloSiguiente) {
    struct Caso {
        QString maximo, siguiente;
    } casos[] = {
        {"", "1"},
        {"0099", "0100"},
        {"99", "100"},
        {"   1020", "1021"},
        {"123456789012345678901234", "123456789012345678901235"},   // no digit lost
        {QString(24, '9'), "1" + QString(24, '0')},
        {QString(25, '9'), ""},   // the next number would not fit
        {"12e5", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(CodigosArticulo::CodigoArticuloSiguiente(c.maximo), c.siguiente) << c.maximo.toStdString();
}

TEST(ArticuloGrabacion, ClasePrecioValida) {
    struct Caso {
        QString valor;
        bool valida;
        QString clase;
    } casos[] = {{" ", true, "1"}, {"2 ", true, "2"}, {"10", true, "10"}, {"abc", false, ""},
                 {"11", false, ""}, {"0", false, ""}, {"1;DROP", false, ""}, {"-1", false, ""}};
    for (const Caso& c : casos) {
        QString clase;
        EXPECT_EQ(ArticuloGrabacion::ClasePrecioValida(c.valor, clase), c.valida) << c.valor.toStdString();
        if (c.valida) {
            EXPECT_EQ(clase, c.clase);
        }
    }
    EXPECT_EQ(ArticuloGrabacion::AvisoClaseInvalida("ClasePrecioVenta", "abc"),
              "La clase de precio configurada en ClasePrecioVenta no es válida: 'abc'. Corríjala en la configuración "
              "general.");
}

}  // namespace
