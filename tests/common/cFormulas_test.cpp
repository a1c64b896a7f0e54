// cFormulas: Calcular as the quantity and amount cells use it (precedence, separators, division
// by zero, garbage), and the formula language (variables, functions, base conversions, errors).
#include "common/cFormulas.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include "platform/vb/QtPrint.h"
#include <gtest/gtest.h>

namespace {

// One row: the formula and the text it must give. Rows may hold accented UTF-8 text, so the loops
// pass both through U.
struct CasoFormula {
    const char* in;
    const char* out;
};

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace


// "%" takes a percentage: 200%15 is 200*15/100 = 30, and 12/2%50 is 6*50/100 = 3. Its missing
// right operand counts as zero, so 100-10% stays 100. "\" rounds its operands first and then cuts
// the quotient: 7.5\2 is 8\2 = 4, -7\2 is -3, and 7\0.4 divides by a rounded 0, which gives 0.
TEST(cFormulas, CalcularTable) {
    // When a point and a comma both occur, the point groups; when only points occur, the last one
    // is the decimal, so 1.234.567+0 gives 1234,567. A formula without an operator, such as 1.5,
    // keeps its own spelling. In (1/3)*3 the bracket is cut to 15 digits before the product, hence
    // 0,999999999999999, while 1/3*3 carries 28 digits through.
    const CasoFormula cases[] = {
        // Usual precedence: ^ first (right to left), then * / \ % left to right, then + -.
        {"2+3*4", "14"}, {"2+3*4-6/2", "11"}, {"6/2*3", "9"}, {"8/4/2", "1"}, {"2^3^2", "512"},
        {"1+(1+2)*3", "10"}, {"2^3*4", "32"}, {"1+6/(1+2)", "3"}, {"2+3*-4", "-10"}, {"2*3^2", "18"},
        {"10-2-3", "5"}, {"12/2%50", "3"}, {"3*12", "36"},
        // Parentheses, signs, empty operands.
        {"(2+3", "5"}, {"((2+3)*2", "10"}, {"2-(-3)", "5"}, {"-(2+3)", "-5"}, {"-5", "-5"}, {"2*-3", "-6"},
        {"5-", "5"}, {"100-10%", "100"}, {"2)*(3)", "6"}, {"(2+3))", "5"}, {"", ""},
        // Division by zero and the whole-number division.
        {"10/0", "0"}, {"7\\0", "0"}, {"7\\0.4", "0"}, {"7\\2", "3"}, {"7.5\\2", "4"}, {"-7\\2", "-3"},
        {"200%15", "30"},
        // Number forms and separators.
        {"1E+03+0", "1000"}, {"2,5E-01*4", "1"}, {"12 kg", "12"}, {"1.5", "1.5"}, {"5x3+1", "9"}, {"1.5*2", "3"},
        {"1,5+1.5", "3"}, {"1.234,5+0", "1234,5"}, {"1.234.567+0", "1234,567"}, {"1 000+1", "1001"},
        {"0,1+0,2", "0,3"}, {".5+0", "0,5"},
        // The chain keeps decimal precision; a parenthesised result is re-read as a double.
        {"1/3", "0,3333333333333333333333333333"}, {"2/3", "0,6666666666666666666666666667"},
        {"1/3*3", "0,9999999999999999999999999999"}, {"(1/3)*3", "0,999999999999999"},
        // "^" computes in double precision.
        {"2^0.5", "1,4142135623731"}, {"2^-1", "0,5"}, {"10^20", "1E+20"},
        // Quoted text and leftovers.
        {"\"abc\"", "\"abc\""}, {"5*\"12 kg\"", "\"12 kg\""}, {"xyz", ""}, {"***", "0"}, {"-", "0"}, {"2+3+,", "5"}, {"5)*2", "10"},
        // The sign belongs to its number, as the operand reading takes it.
        {"-2^2", "4"}, {"2^-2", "0,25"},
        {"((((", ""}, {"))))", ""},
        // Beyond the ranges: a visible error, never a crash.
        {"1E+28*10", "Error: Desbordamiento"}, {"10^30*2", "Error: Desbordamiento"},
        {"99999999999\\1", "Error: Desbordamiento"}, {"0^-1", "Error: División por cero"},
        {"(-8)^0.5", "Error: Llamada a procedimiento o argumento no válidos"},
    };
    // One instance computes every row, so anything left behind by a row, even by one that ends in
    // an error, would show in the next.
    cFormulas f;
    for (const CasoFormula& c : cases) EXPECT_EQ(f.Calcular(U(c.in)), U(c.out)) << c.in;
}

TEST(cFormulas, CalcularDeepNestingAndLongInput) {
    cFormulas f;
    EXPECT_EQ(f.Calcular(QString(3000, '(') + "2*3" + QString(3000, ')')), "6");
    // Unclosed parentheses count as closed at the end of the text, even 3000 of them.
    EXPECT_EQ(f.Calcular(QString(3000, '(') + "1"), "1");
    QString sum = "1";
    for (int i = 0; i < 2000; ++i) sum += "+1";
    // The leading 1 plus 2000 additions of 1 make 2001.
    EXPECT_EQ(f.Calcular(sum), "2001");
}

TEST(cFormulas, CalcularWithPointDecimalLocale) {
    // The regional setting is shared, not a part of cFormulas, so it must be put back at the end.
    // The checks use EXPECT, which does not leave the test early and skip that step.
    vb::SetRegional(vb::RegionalSettings::PointDecimal());
    cFormulas f;
    EXPECT_EQ(f.Calcular("1,5+1"), "2.5");
    EXPECT_EQ(f.Calcular("1.234,5+0"), "1.2345");   // with "." as decimal, the lone "," is the decimal
    // Here the comma comes before the point and is dropped as a grouping mark.
    EXPECT_EQ(f.Calcular("1,234.5+0"), "1234.5");
    EXPECT_EQ(f.Calcular("1/4"), "0.25");
    QString d, other;
    EXPECT_EQ(f.ConvDecimal("1,5", d, other), "1.5");
    EXPECT_EQ(d, ".");
    EXPECT_EQ(other, ",");
    // Later tests in the same process expect the decimal comma again.
    vb::SetRegional(vb::RegionalSettings::Argentina());
}

TEST(cFormulas, ConvDecimalAndSearchHelpers) {
    cFormulas f;
    // Both are output arguments. They start with other text so that the checks below show they
    // were really written.
    QString d = "x", other = "y";
    for (const CasoFormula& c : {CasoFormula{"1.5", "1,5"}, CasoFormula{"1.234,5", "1234,5"}, CasoFormula{".5", ",5"}, CasoFormula{"1.234.567", "1234,567"},
                          CasoFormula{" 12 ", "12"}, CasoFormula{"1,5", "1,5"}})
        EXPECT_EQ(f.ConvDecimal(c.in, d, other), U(c.out)) << c.in;
    EXPECT_EQ(d, ",");
    EXPECT_EQ(other, ".");

    QString simb = "untouched";
    // The list holds words separated by blanks. The result is the 1-based place of the earliest
    // match, and simb receives the word found: "+" is at 2 and "*" at 4, so 2 is returned although
    // "*" is listed first.
    EXPECT_EQ(f.MultInStr("a+b*c", "* +", simb, 1), 2);
    EXPECT_EQ(simb, "+");
    // The doubled blank in the list must not count as an empty word, which would match at once.
    EXPECT_EQ(f.MultInStr("a+b*c", "*  +", simb, 3), 4);
    EXPECT_EQ(simb, "*");
    EXPECT_EQ(f.MultInStr("xSQR(", "sqr( x", simb, 1), 1);   // found at Start: stops there
    EXPECT_EQ(simb, "x");
    simb = "untouched";
    EXPECT_EQ(f.MultInStr("abc", "* +", simb, 1), 0);
    // A start beyond the end finds nothing, and simb keeps its former content, as after any failed
    // search.
    EXPECT_EQ(f.MultInStr("a+b", "+", simb, 9), 0);
    EXPECT_EQ(simb, "untouched");
    EXPECT_EQ(f.MultInStr("a<=b", "< <=", simb, 1), 2);   // the word listed first wins a tie
    EXPECT_EQ(simb, "<");

    EXPECT_EQ(f.RInStr(5, "a*b*c", "*"), 4);
    // The search runs backwards from the given place: from 3 it meets the "*" at 2, and from 1
    // there is none to the left. Without a start it covers the whole text.
    EXPECT_EQ(f.RInStr(3, "a*b*c", "*"), 2);
    EXPECT_EQ(f.RInStr(1, "a*b*c", "*"), 0);
    // Case is ignored, so the last match is the "BC" at 5.
    EXPECT_EQ(f.RInStr("AbcABC", "bc"), 5);
    EXPECT_EQ(f.RInStr("abc", "x"), 0);
    EXPECT_FALSE(f.MultipleStr2InStr1("1+2", "%^*/\\+-"));
    EXPECT_TRUE(f.MultipleStr2InStr1("1+2*3", "%^*/\\+-"));
    // Two different characters of the list have to occur; the same operator twice does not count.
    EXPECT_FALSE(f.MultipleStr2InStr1("1++2", "%^*/\\+-"));
}

TEST(cFormulas, FormulaTable) {
    // Round sends a half to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Int goes down and Fix
    // towards zero, so -2.5 gives -3 and -2. Hex(-1) shows the 32-bit two's complement.
    // Assignments are separated by ":" and may stand after the expression that uses them, as in
    // 2*x:x=5. 1/3 gives 15 digits here, where Calcular gives 28.
    const CasoFormula cases[] = {
        {"Sum(1,2,3,4)", "10"}, {"Sum(1,2,3,4,5,6,7,8,9,10,11,12)", "78"}, {"Subs(10,2,3)", "5"}, {"Mult(2,3,4)", "24"},
        {"Sum(1)", "1"}, {"Max(3,7)", "7"}, {"Min(3,7)", "3"}, {"Max(7,-2)", "7"}, {"Sum(Max(1,2),3)", "5"},
        {"@Sqr(16)", "4"}, {"Sqr(16)", "4"}, {"Sqr(16)+1", "5"}, {"(Sqr(16)+1)*2", "10"}, {"2*Sqr(16)", "8"},
        {"Sqr(Sqr(16))", "2"}, {"LogX(100,10)", "2"}, {"LogX(8,2)", "3,00000000000001"}, {"Abs(-3)", "3"}, {"Int(-2.5)", "-3"}, {"Fix(-2.5)", "-2"},
        {"Round(2.5)", "2"}, {"Round(3.5)", "4"}, {"Sgn(-4)", "-1"}, {"Exp(0)", "1"}, {"Log10(1000)", "3"},
        {"Cos(0)", "1"}, {"Sec(0)", "1"}, {"Atn(1)*4", "3,14159265358979"}, {"Grados2Radianes(180)", "3,14159265358979"},
        {"Radianes2Grados(Pi)", "180"}, {"Pi", "3,14159265358979"},
        {"Hex(255)", "FF"}, {"Dec2Hex(255)", "FF"}, {"Hex(-1)", "FFFFFFFF"}, {"Oct(8)", "10"}, {"Dec2Oct(64)", "100"},
        {"Hex2Dec(FF)", "255"}, {"Oct2Dec(17)", "15"}, {"Bin2Dec(101)", "5"}, {"Bin2Dec(1 01)", "5"},
        {"Dec2Bin(5)", "0000000000000101"}, {"Dec2Bin2(5,8)", "00000101"},
        {"1+2*3", "7"}, {"2 * ( 3 + 4 )", "14"}, {"1/3", "0,333333333333333"}, {"1.5", "1,5"}, {"", ""},
        {"2*x:x=5", "10"}, {"a=2:b=3:a*b", "6"},
        // Failures come back as visible texts.
        {"Dec2Bin2(1,32)", "Error: Desbordamiento, al convertir 2^31"},
        {"Max(a,7)", "Error: hay que usarla con @ o alguna variable no está definida"},
        {"Sqr(-1)", "Error: argumento no válido en Sqr"}, {"Log(0)", "Error: argumento no válido en Log"},
        {"Hex(5000000000)", "Error: Desbordamiento"}, {"Foo(3)", "Error: función no definida: Foo"},
        {"2*Foo(3)+1", "Error: función no definida: Foo"}, {"Exp(1000)", "Error: Desbordamiento"},
    };
    for (const CasoFormula& c : cases) {
        // Each row needs a fresh instance because variables persist: a=2 from an earlier row would
        // otherwise make the Max(a,7) row succeed.
        cFormulas f;
        EXPECT_EQ(f.Formula(U(c.in)), U(c.out)) << c.in;
    }
}

TEST(cFormulas, VariablesKeepTheirFormulas) {
    cFormulas f;
    EXPECT_EQ(f.Formula("x=5:x*2"), "10");
    EXPECT_EQ(f.VariableVal("x"), "5");
    // The old formula of x is put into the new one, so x becomes "5+1" and does not refer to
    // itself.
    EXPECT_EQ(f.Formula("x=x+1:x"), "6");
    EXPECT_EQ(f.VariableVal("X"), "5+1");
    EXPECT_EQ(f.Formula("y=x*2"), "");   // an assignment alone leaves nothing to compute
    f.NewVariable(" x ", " 10 ");
    // y holds "x*2", not a number, so it follows the x that was set to 10 just before.
    EXPECT_EQ(f.Formula("y"), "20");      // evaluated each time it is used
    EXPECT_EQ(f.IsVariable("  Y"), 3);    // after Pi and x
    // The result is a 1-based place in the list, and 0 means not found; a blank name is not found.
    EXPECT_EQ(f.IsVariable(" "), 0);
    EXPECT_EQ(f.VariableVal("nada"), "");
    EXPECT_TRUE(f.IsFuncOrVar("pi"));
    EXPECT_TRUE(f.IsFuncOrVar("sum"));
    EXPECT_FALSE(f.IsFuncOrVar("1,5"));
    EXPECT_FALSE(f.IsFuncOrVar("nada"));

    // Quoted parts are kept as written.
    EXPECT_EQ(f.MTrim(" a + \"b  c\" ", "\""), "a+\"b  c\"");
    // A quote that is never closed protects the text up to the end. Outside quotes the tab goes
    // like a blank.
    EXPECT_EQ(f.MTrim(QString(" a\t+\"b c"), "\""), "a+\"b c\"");
    // With no quote character given, blanks inside the quotes are removed as well.
    EXPECT_EQ(f.MTrim(" a \"b c\" ", ""), "a\"bc\"");
    // The assignment z=1 is stored and taken off; the rest comes back without z being replaced in
    // it.
    EXPECT_EQ(f.AsignarVariables("z=1:\"t x\"z+1", "\""), "\"t x\"z+1");
}

TEST(cFormulas, FunctionsTable) {
    cFormulas f;
    EXPECT_EQ(f.IsFunction("Sum"), 1);
    // The 36 built-in functions take the first places, so the first user function gets 37.
    EXPECT_EQ(f.IsFunction("cotan"), 36);
    EXPECT_EQ(f.IsFunction("Sqr"), 17);
    EXPECT_EQ(f.FunctionParams("SUM"), "Num1,Num2,...");
    EXPECT_EQ(f.FunctionFormula("Oct2Dec"), "@Oct2Dec(Num)");
    EXPECT_EQ(f.FunctionFormula("nada"), "");

    // Redefining a built-in name is ignored without an error.
    f.NewFunction("Sum", "a", "a*100");   // built-in: unchanged
    EXPECT_EQ(f.FunctionFormula("Sum"), "Num1+Num2+...");
    EXPECT_EQ(f.Formula("Sum(1,2)"), "3");
    f.NewFunction(" Doble ", " x ", " x*2 ");
    EXPECT_EQ(f.IsFunction("doble"), 37);
    EXPECT_EQ(f.Formula("Doble(4)+1"), "9");
    f.NewFunction("doble", "x", "x*3");   // a user function can be redefined
    EXPECT_EQ(f.Formula("Doble(4)"), "12");
    f.NewFunction("Area", "b,h", "b*h/2");
    EXPECT_EQ(f.Formula("Area(3,4)"), "6");

    QStringList lines;
    f.ShowFunctions(lines);
    // 36 built-in functions plus Doble and Area make 38; the second definition of Doble replaced
    // the first. The ASSERT guards the indexing below.
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[0], "Sum = Num1+Num2+... | Num1,Num2,...");
    // Rnd has no parameters, so nothing follows the bar.
    EXPECT_EQ(lines[5], "Rnd = @Rnd | ");
    EXPECT_EQ(lines[37], "Area = b*h/2 | b,h");
    vb::Collection variables;
    f.ShowVariables(variables);
    ASSERT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.Item(1).toString(), "Pi = 3.1415926535897932384626433832795");

    EXPECT_TRUE(f.IsFunVB("@Sqr(2)"));
    EXPECT_TRUE(f.IsFunVB("1+log10(2)"));
    // Sum is expanded into plain additions, so it does not count, whereas Sqr and Log10 do, with
    // or without "@" and in any case.
    EXPECT_FALSE(f.IsFunVB("Sum(1,2)"));
}

TEST(cFormulas, FunctionValAndParameters) {
    cFormulas f;
    EXPECT_EQ(f.FunctionVal(" 2+3 "), "2+3");
    // The value comes back in parentheses, so that it can stand in place of the call inside a
    // longer expression.
    EXPECT_EQ(f.FunctionVal("@Sqr((16))"), "(4)");
    EXPECT_EQ(f.Calcular("(4)"), "4");
    EXPECT_EQ(f.FunctionVal("@Hex((255))+1"), "(FF)+1");
    EXPECT_EQ(f.FunctionVal("@Max((3),(7))"), "7");
    // With one argument Max has nothing to compare and returns that argument.
    EXPECT_EQ(f.FunctionVal("@Max((3))"), "(3)");
    EXPECT_EQ(f.FunctionVal("@Max((a),(7))"), "Error: hay que usarla con @ o alguna variable no está definida");
    // An unknown name is left as written.
    EXPECT_EQ(f.FunctionVal("@Nada(1)"), "@Nada(1)");
    // The value is random, so only its form can be checked.
    const QString rnd = f.FunctionVal("@Rnd");
    ASSERT_TRUE(rnd.startsWith("(0") && rnd.endsWith(")")) << rnd.toStdString();

    QString rest = "(1,2,3,4)+5";
    // The "..." in the formula repeats the pattern for as many arguments as there are. Each one is
    // put in parentheses, so an argument that is itself a sum keeps its precedence. The list is
    // taken off rest, which keeps only "+5".
    EXPECT_EQ(f.ConvertirParametros("Num1+Num2+...", "Num1,Num2,...", rest), "(1)+(2)+(3)+(4)");
    EXPECT_EQ(rest, "+5");
    rest = "(9)";
    EXPECT_EQ(f.ConvertirParametros("@Sqr(Num)", "Num", rest), "@Sqr((9))");
    rest = "((1,2)";
    EXPECT_EQ(f.ConvertirParametros("Num*2", "Num", rest), "");   // no matching ")": nothing
    rest = "sin parentesis";
    EXPECT_EQ(f.ConvertirParametros("Num*2", "Num", rest), "");
}

TEST(cFormulas, LiteralResultDoesNotLeakIntoTheNextCalculation) {
    cFormulas f;
    EXPECT_EQ(f.Formula("@Sqr(16)"), "4");
    // The calls to Formula and Calcular alternate on one instance, so a function result kept from
    // the first would spoil the second.
    EXPECT_EQ(f.Calcular("2+3"), "5");
    EXPECT_EQ(f.Formula("Hex(255)"), "FF");
    EXPECT_EQ(f.Calcular("1+1"), "2");
    EXPECT_TRUE(f.NotacionCientifica());
    f.NotacionCientifica(false);
    // With the setting off, the result keeps its 28 digits instead of the 15 seen in the formula
    // table.
    EXPECT_EQ(f.Formula("1/3"), "0,3333333333333333333333333333");
    EXPECT_FALSE(f.NotacionCientifica());
}

TEST(cFormulas, BaseTwo) {
    cFormulas f;
    EXPECT_EQ(f.Dec2Bin(5, 8), "00000101");
    EXPECT_EQ(f.Dec2Bin(5, 0), "");
    EXPECT_EQ(f.Dec2Bin(5, -3), "");
    // The width picks the low bits: the last four of -1 are all ones.
    EXPECT_EQ(f.Dec2Bin(-1, 4), "1111");
    EXPECT_EQ(f.Dec2Bin(1, 32), "Error: Desbordamiento, al convertir 2^31");
    EXPECT_EQ(f.Bin2Dec("1 01"), 5);
    // The "x" counts as a zero digit, 4+0+1 = 5, while the blank in the row above is skipped and
    // takes no place.
    EXPECT_EQ(f.Bin2Dec("1x1"), 5);   // any other character takes a place
    EXPECT_EQ(f.Bin2Dec(""), 0);
    // A 1 in the 32nd place is the sign bit, so the result is the smallest 32-bit integer. One
    // digit more no longer fits and raises an error.
    EXPECT_EQ(f.Bin2Dec("1" + QString(31, '0')), INT32_MIN);
    EXPECT_THROW(f.Bin2Dec("1" + QString(32, '0')), vb::VbError);
    // The same overflow that Bin2Dec raises comes back as text when it happens inside Formula.
    EXPECT_EQ(f.Formula("Bin2Dec(1" + QString(32, '0') + ")"), "Error: Desbordamiento");
}

TEST(cFormulas, RunawayFormulasStop) {
    cFormulas f;
    f.NewVariable("r", "r+1");
    EXPECT_EQ(f.Formula("r"), U("Error: Fórmula demasiado anidada o recursiva"));
    // g calls itself twice, so the work doubles at each level, and the run has to stop before that
    // growth takes over.
    f.NewFunction("g", "n", "g(n)+g(n)");
    EXPECT_EQ(f.Formula("g(1)"), U("Error: Fórmula demasiado anidada o recursiva"));
    QString nested;
    // This formula is finite, yet 400 nested calls are refused too. Plain parentheses in Calcular
    // go much deeper.
    for (int i = 0; i < 400; ++i) nested += "Abs(";
    nested += "1" + QString(400, ')');
    EXPECT_EQ(f.Formula(nested), U("Error: Fórmula demasiado anidada o recursiva"));
    // The instance stays usable afterwards.
    EXPECT_EQ(f.Formula("Abs(Abs(-2))"), "2");
    EXPECT_EQ(f.Calcular("2*3"), "6");

    // The answers are discarded; a call that hangs or throws is what would fail here.
    for (const char* junk : {"@@@", "(((", ")))", "=:=", "\"", "Sum(", "Sum)", "x=", "=5", ":::", "@(", "Sqr(,)"})
        (void)f.Formula(junk);   // must end, whatever it answers
}
