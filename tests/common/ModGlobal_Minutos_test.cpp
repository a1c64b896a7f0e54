// Work times: a time text to minutes in both modes, minutes to text with each hour separator,
// and the hours-and-minutes mask of a box on the space key.
#include "common/ModGlobal_Minutos.h"
#include "platform/ui/Controls.h"
#include "voucher/VoucherFixture.h"

using ModGlobal::ConvierteAMinutos;
using ModGlobal::FormateaMinutos;

TEST(ConvierteAMinutos, AmbosModos) {
    // tiempo is the time as one text; horas and minutos are separate boxes that may still hold
    // their masks HHHH and MM. With soloTexto only tiempo counts.
    struct Caso {
        const char* tiempo;
        const char* horas;
        const char* minutos;
        bool soloTexto;
        double esperado;
    } casos[] = {
        {"1:30", "HHHH", "MM", true, 90},  {"1:30", "HHHH", "MM", false, 90}, {"25:10", "HHHH", "MM", true, 1510},
        {"25:10", "HHHH", "MM", false, 1510}, {"2.5", "HHHH", "MM", true, 150}, {"1:", "HHHH", "MM", true, 60},
        {":45", "HHHH", "MM", true, 45},   {"", "2", "15", false, 135},      {"  ", "HHHH", "MM", false, 0},
        {"", "2", "15", true, 0},          {"abc", "HHHH", "MM", true, 0},   {"1 : 3 0", "HHHH", "MM", true, 90},
        {"0:0.5", "HHHH", "MM", true, 0.5},
    };
    // Hours times 60 plus minutes: 25:10 gives 1500 + 10. A text without ":" is hours, so 2.5
    // gives 150, and blanks inside the text are ignored. When tiempo is empty the boxes are used,
    // 2 * 60 + 15 = 135, unless soloTexto is set; masks and letters count as 0.
    for (const Caso& c : casos)
        EXPECT_EQ(ConvierteAMinutos(c.tiempo, c.horas, c.minutos, c.soloTexto), c.esperado)
            << c.tiempo << (c.soloTexto ? " texto" : "");
}

// The separator is read from a configuration table, so these cases need the database and the Sql
// and Config helpers of the base fixture.
class FormateaMinutosTest : public vouchertest::VoucherDbTest {};

TEST_F(FormateaMinutosTest, SegunElSeparador) {
    struct Caso {
        const char* separador;   // nullptr: no row
        double minutos;
        bool dosPuntos;
        const char* texto;
        int32_t horas, resto;    // -1: left as they came
    } casos[] = {
        {nullptr, 90, false, "01:30", 1, 30}, {nullptr, 5, false, "00:05", 0, 5}, {"", 6000, false, "100:00", 100, 0},
        {" ", 90.5, false, "01:30", 1, 30},   {"h", 90, false, "01h30", 1, 30},   {"h", 90, true, "01:30", 1, 30},
        {".", 90, false, "1.50", -1, -1},     {".", 30, false, ".50", -1, -1},    {".", 0, false, ".00", -1, -1},
        {".", 20, false, ".33", -1, -1},      {".", 90, true, "01:30", 1, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.separador ? c.separador : "(sin fila)") + " " + std::to_string(c.minutos));
        // The row is removed before each case, so a separator from an earlier case cannot carry
        // over and nullptr really means no row. No row, an empty value and a blank all give ":".
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'SEPARADORHORA'");
        if (c.separador) Config("SeparadorHora", c.separador);
        // -1 cannot come from these inputs, so it shows whether the outputs were written. The "."
        // separator gives decimal hours (20 / 60 as .33, with no leading zero) and leaves both
        // alone; dosPuntos forces ":" and fills them again.
        int32_t horas = -1, resto = -1;
        EXPECT_EQ(FormateaMinutos(c.minutos, horas, resto, c.dosPuntos), c.texto);
        EXPECT_EQ(horas, c.horas);
        EXPECT_EQ(resto, c.resto);
    }
}

TEST(MascaraHora, SoloLaTeclaEspacio) {
    // On the space key, hours alone are completed to hh:00 and the two minute digits are selected,
    // so that typing replaces them. The expected MaxLength is the new length plus 2: 5 + 2 for
    // "08:00", 6 + 2 for "123:00".
    struct Caso {
        const char* texto;
        int tecla;
        const char* despues;
        int selStart, selLength, maxLength;   // -1: not looked at
        int teclaDespues;
    } casos[] = {
        {"8", 32, "08:00", 3, 2, 7, 0},   {"", 32, "00:00", 3, 2, 7, 0},   {"123", 32, "123:00", 4, 2, 8, 0},
        {"1:75", 32, "1:00", 2, 2, -1, 0}, {"1:60", 32, "1:60", -1, -1, -1, 0}, {"1:30", 32, "1:30", -1, -1, -1, 0},
        {" 8 ", 32, "08:00", 3, 2, 7, 0}, {"8", '5', "8", -1, -1, -1, '5'},  {"8", 13, "8", -1, -1, -1, 13},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.tecla));
        ui::TextBox caja;
        caja.SetText(c.texto);
        // The key is passed by reference and needs a variable of its own. A space comes back as 0
        // even when the text stays the same; other keys keep their code.
        int tecla = c.tecla;
        ModGlobal::MascaraHora(&caja, tecla);
        EXPECT_EQ(caja.Text(), c.despues);
        EXPECT_EQ(tecla, c.teclaDespues);
        if (c.selStart >= 0) {
            EXPECT_EQ(caja.SelStart(), c.selStart);
            EXPECT_EQ(caja.SelLength(), c.selLength);
        }
        if (c.maxLength >= 0) {
            EXPECT_EQ(caja.MaxLength(), c.maxLength);
        }
    }
}
