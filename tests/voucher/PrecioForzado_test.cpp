// The typed price of an article line against the voucher's maximum discount: the tolerance, the
// one-decimal shortcut, the customer's and the seller's maximums, voucher-level discounts inside
// and outside a whole-voucher pass, the approval route, and the stock mark for the approval.
#include "ValidadorFixture.h"
#include "support/ServiciosDePrueba.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "cpte/ColumnasGrillas.h"

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

// The window whose supervisor answers on the recording services (refusing unless told).
class VentanaPrecio : public FrmMvVentas {
public:
    // The member servicios is already built when this body runs, so it can be set to refuse and
    // handed over before a test touches the window. A case that needs an approval turns autoriza
    // on afterwards.
    VentanaPrecio() {
        servicios.autoriza = false;
        FijaServicios(servicios);
    }
    // Reads back the logged ClaveAutorizacion calls: the size tells how often the supervisor was
    // asked, and each entry holds the arguments of one request.
    QStringList Pedidos() const { return servicios.Llamadas("ClaveAutorizacion"); }
    testenv::ServiciosDePrueba servicios;
};

// Leaves the given text as the only entry and selects it. The cases tell types apart by the code
// at the end of that text, as in "FC  ".
void PoneTipoTexto(FrmMvVentas& w, const QString& texto) {
    w.CmbTC->Clear();
    w.CmbTC->AddItem(texto);
    w.CmbTC->SetListIndex(0, false);
}

}  // namespace

// Each case builds a new window but also rewrites the settings and the ModGlobal maximums, because
// those outlive the window and would carry one case's limits into the next. One call to
// AnalizaPrecioForzado is then judged by its message, the reason code, the authorised flag and the
// number of requests.
TEST_F(ValidadorTest, PrecioForzadoContraElDescuentoMaximo) {
    // With list 100 and a maximum of 10 % the floor is 90; 89,9 is (100 - 89,9) / 100 = 10,1 %
    // off. The letter B case reuses this text with a suffix.
    const QString msg10 =
        "Articulo: 1001 No se puede ingresar un descuento mayor al 10 %\r\nPrecio de Lista: 100 precio ingresado: "
        "89,9 dto calculado: 10,1%, El precio no puede ser menor a: 90";
    // The defaults describe a line that is rejected: 89,9 against 100 with a maximum of 10. A case
    // that should pass has to change something, and a customer or seller maximum of 0 sets no
    // limit of its own.
    struct Caso {
        const char* nombre;
        QString tipo = "Comprobante de prueba FC  ";
        double maxDto = 10, cliente = 0, vendedor = 0;
        QString cfgMaxDto = " ";
        QString lista = "100", precio = "89,9", cantidad = "1", dtoLinea = "0";
        double dtoCpte = 0;
        bool pasada = false;
        QString condIva = "1";
        bool autorizado = false;
        QString pideClave = " ";
        bool aprueba = false;
        QString mensaje;   // empty: passes; "*x": contains x
        QString motivo;
        bool quedaAutorizado = false;
        int pedidos = 0;
    };
    std::vector<Caso> casos;
    // Takes the case by value, so every block starts again from the defaults and nothing leaks
    // from the case before.
    auto add = [&](Caso c) { casos.push_back(c); };
    { Caso c; c.nombre = "precio 90 pasa por el minimo a un decimal"; c.precio = "90"; add(c); }
    { Caso c; c.nombre = "89,90 no pasa con D 10,1"; c.mensaje = msg10; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "cantidad 0"; c.cantidad = "0"; add(c); }
    { Caso c; c.nombre = "diferencia menor a 0,1"; c.precio = "99,95"; c.maxDto = 0; add(c); }
    { Caso c; c.nombre = "maximo 100 no examina"; c.precio = "10"; c.maxDto = 100; add(c); }
    { Caso c; c.nombre = "maximo 0 rechaza"; c.precio = "99,8"; c.maxDto = 0; c.mensaje = "*mayor al 0 %"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "cliente 5 y vendedor 3: M 3"; c.cliente = 5; c.vendedor = 3; c.precio = "96,5";
      // The lower of 5 and 3 rules, so the floor is 97: 96,5 is 3,5 % off and fails, while the
      // next case sits exactly on 97 and passes.
      c.mensaje = "*mayor al 3 %"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "cliente 5 y vendedor 3: 97 pasa"; c.cliente = 5; c.vendedor = 3; c.precio = "97"; add(c); }
    { Caso c; c.nombre = "ajuste menor y positivo gana"; c.cliente = 5; c.vendedor = 3; c.cfgMaxDto = "2"; c.precio = "97,5";
      // The setting of 2 is below the seller's 3 and moves the floor to 98; 97,5 is 2,5 % off.
      c.mensaje = "*mayor al 2 %"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "vendedor 3 sin maximo de cliente deja el maximo"; c.vendedor = 3; c.precio = "91"; add(c); }
    { Caso c; c.nombre = "descuento del comprobante fuera de la pasada"; c.dtoCpte = 5; c.precio = "91"; add(c); }
    { Caso c; c.nombre = "descuento del comprobante en la pasada se suma"; c.dtoCpte = 5; c.precio = "91"; c.pasada = true;
      // The line's 9 % plus the voucher's 5 % gives 14 %, over the maximum of 10. Outside the pass
      // the same price counts as 9 % and is accepted. The message of the pass has no comma after
      // the percentage.
      c.mensaje = "*dto calculado: 14% El precio no puede ser menor a: 90"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "con descuento del comprobante no hay atajo a un decimal"; c.dtoCpte = 5; c.precio = "89,96";
      // 89,96 is 10,04 % off, which is within the maximum only when rounded to one decimal. A
      // voucher discount switches that rounding off, even though its 5 % is not added outside the
      // pass.
      c.mensaje = "*dto calculado: 10,04%,"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "sin descuento del comprobante el atajo lo deja pasar"; c.precio = "89,96"; add(c); }
    { Caso c; c.nombre = "letra B agrega mas iva"; c.condIva = "4"; c.mensaje = msg10 + " mas iva"; c.motivo = "03"; add(c); }
    { Caso c; c.nombre = "factura por cuenta y orden"; c.tipo = "Factura por Cuenta y Orden FC  "; c.precio = "50"; add(c); }
    { Caso c; c.nombre = "tipo no examinado"; c.tipo = "Comprobante de prueba NC  "; c.precio = "50"; add(c); }
    { Caso c; c.nombre = "descuento ya autorizado"; c.precio = "50"; c.autorizado = true; c.quedaAutorizado = true; add(c); }
    { Caso c; c.nombre = "FC en la pasada, aprobado"; c.pasada = true; c.pideClave = "SI"; c.aprueba = true;
      // An approval clears the message, records no reason and leaves the discount authorised,
      // after exactly one request.
      c.quedaAutorizado = true; c.pedidos = 1; add(c); }
    { Caso c; c.nombre = "FC en la pasada, no aprobado"; c.pasada = true; c.pideClave = "si"; c.pedidos = 1;
      // The setting is matched without regard to case. A refusal keeps the rejection message but
      // leaves the reason empty.
      c.mensaje = "*10,1% El precio no puede ser menor a: 90"; add(c); }
    { Caso c; c.nombre = "TK en la pasada con clave: rechazado, nunca aprobado"; c.tipo = "Comprobante de prueba TK  ";
      // The supervisor would say yes here, so the zero requests prove that a TK is never put to
      // him.
      c.pasada = true; c.pideClave = "SI"; c.aprueba = true; c.mensaje = "*10,1% El precio no puede ser menor a: 90";
      add(c); }
    { Caso c; c.nombre = "en la pasada sin clave queda el motivo"; c.pasada = true; c.motivo = "03";
      c.mensaje = "*10,1% El precio no puede ser menor a: 90"; add(c); }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaPrecio w;
        Prepara(w);
        PoneTipoTexto(w, c.tipo);
        w.mCondIvaEmpresa = "1";
        w.Campo("CONDICIONIVA")->SetText(c.condIva);
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00000007");
        // The letter stays A in every case, so the "mas iva" ending comes from CONDICIONIVA and
        // not from this field.
        w.Campo("LETRA")->SetText("A");
        Config("MaxDto", c.cfgMaxDto);
        Config("PideClave_Descuentos", c.pideClave);
        // Both maximums get the same value, so a case gives the same limit whichever of the two is
        // read.
        ModGlobal::gMaxDto = ModGlobal::gMaxDtoProforma = vb::Currency::FromDouble(c.maxDto);
        ModGlobal::gDtoMaximoCondicion = vb::Currency::FromDouble(c.cliente);
        ModGlobal::gDtoMaximoVendedor = vb::Currency::FromDouble(c.vendedor);
        w.mTotales->mDescuento = c.dtoCpte;
        w.mRevalidando = c.pasada;
        w.mDescuentoAutorizado = c.autorizado;
        w.servicios.autoriza = c.aprueba;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::IdArticulo, "1001");
        g.SetTextMatrix(1, A::IdUnidad, "UN");
        // The base unit is padded with blanks while the line's unit is not; they must still count
        // as the same unit, or the list price in the message would not stay at 100.
        g.SetTextMatrix(1, A::IdUnidadBase, "UN  ");
        g.SetTextMatrix(1, A::Cantidad, c.cantidad);
        g.SetTextMatrix(1, A::PorcDto, c.dtoLinea);
        g.SetTextMatrix(1, A::PrecioOld, c.lista);
        g.SetTextMatrix(1, A::ImporteSinIva, c.precio);

        // Starts with text in it, so a passing case also proves that the call empties the message.
        QString mensaje = "previo";
        w.AnalizaPrecioForzado(mensaje);
        // A leading star asks only for a fragment; otherwise the whole text must match, and an
        // empty one means the price was accepted.
        if (c.mensaje.startsWith('*')) {
            EXPECT_TRUE(mensaje.contains(c.mensaje.mid(1))) << mensaje.toStdString();
        } else {
            EXPECT_EQ(mensaje.toStdString(), c.mensaje.toStdString());
        }
        EXPECT_EQ(w.mMotivoAutorizacion.toStdString(), c.motivo.toStdString());
        EXPECT_EQ(w.mDescuentoAutorizado, c.quedaAutorizado);
        EXPECT_EQ(w.Pedidos().size(), c.pedidos);
        // The request carries the type, a bar and the voucher key: branch 0001, number 00000007
        // and letter A.
        if (c.pedidos) { EXPECT_EQ(w.Pedidos().first().toStdString(), "FC|000100000007A"); }
    }
}

TEST_F(ValidadorTest, PrecioForzadoConOtraUnidadYDescuentoDeLinea) {
    testenv::GtestOperator op;
    VentanaPrecio w;
    Prepara(w);
    PoneTipoTexto(w, "Comprobante de prueba FC  ");
    w.mCondIvaEmpresa = "1";
    w.Campo("CONDICIONIVA")->SetText("1");
    Config("MaxDto", " ");
    ModGlobal::gMaxDto = vb::Currency::FromInt(10);
    // A default Currency is zero, so neither the customer nor the seller lowers the general 10 %.
    ModGlobal::gDtoMaximoCondicion = ModGlobal::gDtoMaximoVendedor = vb::Currency();
    ui::GridModel& g = *w.MSFlexGrid2;
    // A box of 12 priced per unit: list 10 a unit, 108 the box is 10 % off; the line's own 5 %
    // brings it to 102,6, beyond the maximum.
    for (auto [col, texto] : std::vector<std::pair<int, QString>>{{A::IdArticulo, "1002"},
                                                                  {A::IdUnidad, "CAJ "},
                                                                  {A::IdUnidadBase, "UN  "},
                                                                  {A::Coeficiente, "12"},
                                                                  {A::TipoCoeficiente, ""},
                                                                  {A::Cantidad, "1"},
                                                                  {A::PrecioOld, "10"},
                                                                  {A::ImporteSinIva, "9"}})
        g.SetTextMatrix(1, col, texto);
    QString mensaje;
    w.AnalizaPrecioForzado(mensaje);
    // Exactly 10 % off is still allowed; only a larger discount is rejected.
    EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
    g.SetTextMatrix(1, A::PorcDto, "5");
    w.AnalizaPrecioForzado(mensaje);
    // Both prices are shown per box: 10 x 12 = 120 and 9 x 12 x 0,95 = 102,6, which is 17,4 / 120
    // = 14,5 % off.
    EXPECT_TRUE(mensaje.contains("Precio de Lista: 120 precio ingresado: 102,6 dto calculado: 14,5%,"))
        << mensaje.toStdString();
}

TEST_F(ValidadorTest, MarcaStockBajoMinimoSoloPorEncimaDelStock) {
    struct Caso {
        const char* cantidad;
        double stock;
        bool pideClave;
        const char* antes;
        const char* despues;
    };
    // A quantity equal to the stock is not marked, nor is a quantity of 0 against a stock of -1. A
    // mark already there survives a quantity within stock, and "4,5" against 4 shows that the
    // decimals count.
    for (const Caso& c : {Caso{"5", 3, true, "", "00"}, Caso{"3", 3, true, "", ""}, Caso{"0", -1, true, "", ""},
                          Caso{"5", 3, false, "", ""}, Caso{"1", 3, true, "00", "00"}, Caso{"4,5", 4, true, "", "00"}}) {
        SCOPED_TRACE(std::string(c.cantidad) + " / " + std::to_string(c.stock));
        FrmMvVentas w;
        Prepara(w);
        ModGlobal::gPideClaveStockNeg = c.pideClave;
        w.MSFlexGrid2->SetTextMatrix(1, A::CodError, c.antes);
        QString cantidad = c.cantidad;
        double stock = c.stock;
        w.MarcaStockBajoMinimo(cantidad, stock);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::CodError).toStdString(), c.despues);
    }
    // The flag is global and the last case leaves it on, so it is switched off for the tests that
    // follow.
    ModGlobal::gPideClaveStockNeg = false;
}
