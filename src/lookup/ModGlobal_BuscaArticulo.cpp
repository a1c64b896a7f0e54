// The article search: prefixes, scale-label templates and the chain of one-row queries against
// the article table, then the business-unit check and the kilogram rule. Every code goes into
// the statements filled to its stored width, as a literal with its apostrophes doubled.
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QStringBuilder>
#include <cstring>
#include <memory>

namespace ModGlobal {

namespace {

// Where a label's value goes and how the label's sign is applied.
enum class Destino { Ninguno, Importe, Cantidad };
// Decodifica applies the sign after the label's value is stored, because two of these cases
// multiply what is already there. With sign -1, a quantity of 1.5 becomes -1.5 under PorCantidad,
// while SoloCantidad replaces it with -1.
enum class Signo {
    CantidadEImporte,   // Cantidad = sign, Importe multiplied by the sign
    SoloCantidad,       // Cantidad = sign, Importe keeps the value's own sign
    PorCantidad,        // the label's quantity multiplied by the sign
    Ninguno,            // Cantidad untouched
};

// Offsets count from s, the 1-based position held in Busqueda::inicio. Under "0CCCCCPPPPP" the
// label 2012345015008 has s = 2, so the code is the 5 characters from position 3, "12345", and the
// value the 5 from position 8, "01500", which divided by 1000 gives 1.5.
struct Plantilla {
    const char* nombre;
    int codDesde;          // the code starts at s + codDesde
    int codLargo;
    bool codNumero;        // the code is the number the characters read as
    Destino destino;
    int valDesde;          // the value starts at s + valDesde
    int valLargo;
    bool porMil;           // weights are in grams; otherwise divided by the label decimals
    Signo signo;
    bool solo1213;         // code and value only for a 12- or 13-character label
};

// A 13-character "CCCCCTTTTTT" label carries five value digits, a 12-character one six.
constexpr int kValorCorto = -1;

// Etiqueta picks the row whose name equals gTipoEAN, letter case aside. Decoding follows the
// numbers of the row and never parses the name, so a changed name alone alters which setting
// matches, not how a label is cut.
constexpr Plantilla kPlantillas[] = {
    {"2CCCCCTTTTTT0", 0, 5, false, Destino::Importe, 5, 6, false, Signo::CantidadEImporte, true},
    {"0CCCCCTTTTT", 1, 5, false, Destino::Importe, 6, 5, false, Signo::CantidadEImporte, true},
    {"CCCCCTTTTTT", 0, 5, false, Destino::Importe, kValorCorto, 0, false, Signo::CantidadEImporte, true},
    {"CCCC0TTTTTT", 0, 4, false, Destino::Ninguno, 0, 0, false, Signo::SoloCantidad, false},
    {"CCCCCCTTTTT", 0, 6, false, Destino::Importe, 6, 5, false, Signo::SoloCantidad, false},
    {"CCCCC0PPPPP", 0, 4, false, Destino::Ninguno, 0, 0, false, Signo::Ninguno, false},
    {"CCCCC0QQQQQ", 0, 5, false, Destino::Ninguno, 0, 0, false, Signo::Ninguno, false},
    {"CCCCCCPPPPP", 0, 6, false, Destino::Cantidad, 6, 5, true, Signo::PorCantidad, false},
    {"CCCCCTTTTT", 1, 5, false, Destino::Importe, 6, 5, false, Signo::SoloCantidad, false},
    {"CCCCTTTTT", 2, 4, false, Destino::Importe, 6, 5, false, Signo::SoloCantidad, false},
    {"CCCCCCQQQQQ", 0, 6, true, Destino::Cantidad, 6, 5, false, Signo::PorCantidad, false},
    {"00CCCCPPPPP", 2, 4, false, Destino::Cantidad, 6, 5, true, Signo::PorCantidad, false},
    {"00CCCCQQQQQ", 2, 4, false, Destino::Cantidad, 6, 5, false, Signo::PorCantidad, false},
    {"0CCCCCPPPPP", 1, 5, false, Destino::Cantidad, 6, 5, true, Signo::PorCantidad, false},
    {"0CCCCCQQQQQ", 1, 5, false, Destino::Cantidad, 6, 5, false, Signo::PorCantidad, false},
    {"CCCCCPPPPPP", 1, 5, false, Destino::Cantidad, 6, 5, true, Signo::PorCantidad, false},
};

const QString kPlantillaKilos = QStringLiteral("0CCCCCQQQQQ");

// Digits with an optional leading minus, blanks around allowed.
bool EsNumero(const QString& texto) {
    const QString t = vb::Trim(texto);
    int i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i >= t.size()) return false;
    // isDigit also accepts digits of other scripts; the limit of 127 leaves just 0 to 9.
    for (; i < t.size(); ++i)
        if (!t.at(i).isDigit() || t.at(i).unicode() > 127) return false;
    return true;
}

// The leading digits as a number without leading zeros ("000123" gives "123", none gives "0").
QString NumeroSinCeros(const QString& texto) {
    int n = 0;
    while (n < texto.size() && texto.at(n).unicode() >= '0' && texto.at(n).unicode() <= '9') ++n;
    QString digitos = texto.left(n);
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

// Matches the running program's name without regard to case. Prefijos and ControlUnidadNegocio use
// it to switch rules on or off by program.
bool EsEjecutable(std::initializer_list<const char*> nombres) {
    const QString propio = NombreEjecutable();
    for (const char* n : nombres)
        if (propio.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IgualSinCaso(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The statement's own UdBase column: the last of that name, so that a column of the same name
// in the article table (which "*" brings first) does not hide it.
ado::Field& UnidadBase(ado::Recordset& rs) {
    for (int i = rs.FieldCount() - 1; i >= 0; --i)
        if (rs.Fields(i).Name.compare(QLatin1String("UdBase"), Qt::CaseInsensitive) == 0) return rs.Fields(i);
    return rs.Fields(QStringLiteral("UdBase"));
}

// The operator aborted at the error routine: the search ends with false.
struct Abandono {};

// Carries one search from start to end, driven by Ejecuta: prefixes, a first barcode try, label
// decoding, the article queries, the supplier queries and the final checks. Most members are
// references to the caller's variables, so each change is seen outside at once and stays there
// when the search fails or is aborted. The found flag, the sign and the tried barcode are not
// reset, so an object serves a single search.
class Busqueda {
public:
    Busqueda(QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, bool& PorCodigoBarra, QString& Descripcion,
             const QString& CuentaProveedor, QString& UdBase, const QString& IdLista, double& Cantidad,
             vb::Currency& Importe, QString& NroLote, const QString& TC, int& ControlUNegocio)
        : Codigo(Codigo), LRCS(LRCS), SoloLectura(SoloLectura), PorCodigoBarra(PorCodigoBarra),
          Descripcion(Descripcion), CuentaProveedor(CuentaProveedor), UdBase(UdBase), IdLista(IdLista),
          Cantidad(Cantidad), Importe(Importe), NroLote(NroLote), TC(TC), ControlUNegocio(ControlUNegocio) {}

    bool Ejecuta();

private:
    // Runs one statement under the routine's error trap: retry runs it again, ignore goes on.
    template <class F>
    void Paso(F&& f) {
        for (;;) {
            try {
                f();
                return;
            } catch (const vb::VbError& e) {
                // Retry runs the whole step again from its first statement, and ignore keeps
                // whatever the step had assigned before it failed. Any other answer unwinds to
                // BuscaArticulo, which returns false.
                const int respuesta = ProcesaError(e);
                if (respuesta == vb::TrapRetry) continue;
                if (respuesta == vb::TrapIgnore) return;
                throw Abandono{};
            }
        }
    }

    void Divisor();
    void Prefijos();
    bool TieneFormaEtiqueta() const;
    void Etiqueta();
    void Decodifica(const Plantilla& p);
    double Valor(const QString& etiqueta, const Plantilla& p) const;
    bool Abre(const QString& sql);
    bool Intento(const QString& tipo);
    void TomaCodigo();
    void Articulos();
    void Proveedor();
    void ControlUnidadNegocio();

    // Fills first and doubles the apostrophes afterwards, so the width of 25 counts the code's own
    // characters. It reads Codigo at the time of the call, so after TomaCodigo it gives the
    // article's code.
    QString F25() const { return ModGlobal::Apostrofos(util.Rellena(Codigo, 25)); }

    QString& Codigo;
    ado::RecordsetPtr& LRCS;
    bool SoloLectura;
    bool& PorCodigoBarra;
    QString& Descripcion;
    const QString& CuentaProveedor;
    QString& UdBase;
    const QString& IdLista;
    double& Cantidad;
    vb::Currency& Importe;
    QString& NroLote;
    const QString& TC;
    int& ControlUNegocio;

    UtilTexto util;
    // Power of ten for values with label decimals; 0 marks a setting that defines none.
    double divisor = 1;
    bool encontrado = false;
    // Cleared when a typed quantity was taken or the code does not have the shape of a label.
    bool decodifica = true;
    int inicio = 2;     // s: where the label starts
    int signo = 1;
    QString barraProbada;   // the code (filled) the first barcode try did not find
};

// A blank setting keeps the divisor at 1, and a setting of 2 gives 100, so the digits 01250 read
// as 12.5. An undefined setting raises nothing here: Valor raises the error, and just for
// templates that use this divisor.
void Busqueda::Divisor() {
    const QString t = vb::Trim(gDecimalesEAN);
    if (t.isEmpty()) return;
    const double d = vb::Val(t);
    // A value other than 0 to 4 defines no divisor: using it is a division by zero.
    divisor = d == 0 ? 1 : d == 1 ? 10 : d == 2 ? 100 : d == 3 ? 1000 : d == 4 ? 10000 : 0;
}

// Takes the quantity prefix first and looks for the lot in what remains. With automatic lots on,
// "3*12A456" gives quantity 3, lot "12" and code "456". The maintenance programs named here skip
// both prefixes, so there such characters stay part of the code.
void Busqueda::Prefijos() {
    const bool mantenimiento = EsEjecutable({"v_ma_articulos", "v_ma_articulos2"});
    const int asterisco = Codigo.indexOf(QLatin1Char('*'));
    if (Codigo.size() >= 3 && asterisco >= 0 && !mantenimiento) {
        Paso([&] {
            Cantidad = util.TextoACurrency(Codigo.left(asterisco)).ToDouble();
            // With a quantity of 0 the code stays as typed, asterisk included, and may still be
            // decoded as a label.
            if (Cantidad != 0) {
                Codigo = vb::Trim(Codigo.mid(asterisco + 1));
                // Stops a code of label length after the asterisk from being decoded, which could
                // overwrite the typed quantity.
                decodifica = false;
            }
        });
    }
    if ((gAsignacionAutomaticaDeLoteING || gAsignacionAutomaticaDeLoteINGOP) && Codigo.size() >= 3) {
        const int p = Codigo.indexOf(QLatin1Char('A'), 0, Qt::CaseInsensitive);
        if (p < 0 || mantenimiento) return;
        const QString antes = Codigo.left(p);
        const QString despues = Codigo.mid(p + 1);
        // Both sides must be numbers, so an ordinary code such as "12AB" is left whole. An empty
        // left side is not a number, which sends "A456" to the next branch, where the lot is
        // cleared and the code becomes "456".
        if (EsNumero(antes) && EsNumero(despues)) {
            NroLote = vb::Trim(antes);
            Codigo = vb::Trim(despues);
        } else if (p == 0 && EsNumero(despues)) {
            NroLote.clear();
            Codigo = vb::Trim(despues);
        }
    }
}

// Twelve characters qualify whatever they are; longer codes must be numeric and start with 0 or 2,
// after an optional minus. The minus counts in the length, so "-0" goes with 13 characters and
// "-2" with 14.
bool Busqueda::TieneFormaEtiqueta() const {
    const QString t = vb::Trim(Codigo);
    if (t.size() == 12) return true;
    if (t.size() == 13 && t.startsWith(QLatin1Char('0')) && EsNumero(t)) return true;
    if (t.size() == 13 && t.startsWith(QStringLiteral("-0")) && EsNumero(t)) return true;
    if (Codigo.size() == 13 && Codigo.startsWith(QLatin1Char('2')) && EsNumero(Codigo)) return true;
    if (Codigo.size() == 14 && Codigo.startsWith(QStringLiteral("-2")) && EsNumero(Codigo)) return true;
    return false;
}

void Busqueda::Etiqueta() {
    // Positions count in the label as scanned; blanks around it would shift them.
    Codigo = vb::Trim(Codigo);
    inicio = 2;
    // Removing the minus from 13 characters leaves a 12-character label, read from position 1;
    // removing it from 14 leaves 13, read from position 2. So "-012345015008" becomes
    // "012345015008" with s = 1 and sign -1.
    if (Codigo.size() == 13 && Codigo.startsWith(QLatin1Char('-'))) {
        Codigo.remove(0, 1);
        inicio = 1;
        signo = -1;
    } else if (Codigo.size() == 14 && Codigo.startsWith(QLatin1Char('-'))) {
        Codigo.remove(0, 1);
        inicio = 2;
        signo = -1;
    }
    // A 12-character label lacks the leading character of the longer one, so its fields begin one
    // position earlier.
    if (Codigo.size() == 12) inicio = 1;
    // Without a template, or with a name the table does not hold, the search goes on with the
    // trimmed, unsigned code and the quantity is not touched here.
    if (gTipoEAN.isEmpty()) return;
    for (const Plantilla& p : kPlantillas) {
        if (IgualSinCaso(gTipoEAN, QLatin1String(p.nombre))) {
            Decodifica(p);
            return;
        }
    }
}

double Busqueda::Valor(const QString& etiqueta, const Plantilla& p) const {
    int desde = p.valDesde, largo = p.valLargo;
    if (desde == kValorCorto) {
        // Both forms end just before the last character: positions 6 to 11 of a 12-character
        // label, where s is 1, and positions 8 to 12 of a 13-character one, where s is 2.
        desde = etiqueta.size() == 12 ? 5 : 6;
        largo = etiqueta.size() == 12 ? 6 : 5;
    }
    const double digitos = util.TextoACurrency(vb::Mid(etiqueta, inicio + desde, largo)).ToDouble();
    const double d = p.porMil ? 1000.0 : divisor;
    // Floating-point division by zero would not raise a VbError by itself. Raised here, it reaches
    // the Paso around the call, and ignoring it leaves the amount or quantity as it was.
    if (d == 0) vb::Raise(vb::ErrDivisionByZero);
    return digitos / d;
}

void Busqueda::Decodifica(const Plantilla& p) {
    // The first step overwrites Codigo, so the value has to be cut from this copy.
    const QString etiqueta = Codigo;
    const bool decodificable = !p.solo1213 || etiqueta.size() == 12 || etiqueta.size() == 13;
    if (decodificable) {
        // Code, value and sign are separate steps, so an ignored failure in one does not stop the
        // next.
        Paso([&] {
            const QString parte = vb::Mid(etiqueta, inicio + p.codDesde, p.codLargo);
            Codigo = p.codNumero ? NumeroSinCeros(parte) : parte;
        });
        if (p.destino == Destino::Importe) Paso([&] { Importe = vb::Currency::FromDouble(Valor(etiqueta, p)); });
        if (p.destino == Destino::Cantidad) Paso([&] { Cantidad = Valor(etiqueta, p); });
    }
    Paso([&] {
        switch (p.signo) {
        case Signo::CantidadEImporte:
            Cantidad = signo;
            Importe = Importe * static_cast<double>(signo);
            break;
        case Signo::SoloCantidad:
            Cantidad = signo;
            break;
        case Signo::PorCantidad:
            Cantidad = Cantidad * signo;
            break;
        case Signo::Ninguno:
            break;
        }
    });
}

// The open step every try runs through; true when the query returned a row.
bool Busqueda::Abre(const QString& sql) {
    // One recordset serves all the tries, so the caller ends up with the result of the last query
    // opened.
    if (!LRCS) LRCS = std::make_shared<ado::Recordset>();
    QString sentencia = sql;
    Paso([&] {
        if (SoloLectura)
            gDB->AbrirRecordset(sentencia, *LRCS, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        else
            gDB->AbrirRecordset(sentencia, *LRCS, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    bool fila = false;
    // A newly opened recordset stands on its first row, and BOF is true at that point when it has
    // none. An ignored failure leaves fila false and counts as no row.
    Paso([&] { fila = !LRCS->BOF(); });
    if (fila) Paso([&] { UdBase = util.TextoCampo(UnidadBase(*LRCS).Value); });
    return fila;
}

// One article try by kind of code, with the current code filled to 25.
bool Busqueda::Intento(const QString& tipo) { return Abre(SentenciaArticulo(tipo, Codigo)); }

// Replaces the scanned or typed code with the article's own, so the recordset must stand on a row.
// Later calls of F25 then use the new code.
void Busqueda::TomaCodigo() {
    Paso([&] { Codigo = util.TextoCampo(LRCS->Fields(QStringLiteral("IdArticulo")).Value); });
}

void Busqueda::Articulos() {
    // The first kind that returns a row wins, so this order decides between articles that share a
    // code: barcodes come before the article code here, and after it in the list below.
    static const char* const kConBarra[] = {"barra", "dun", "1", "2", "3", "4", "codigo"};
    static const char* const kSinBarra[] = {"codigo", "barra", "dun", "1", "2", "3", "4"};
    for (const char* tipo : PorCodigoBarra ? kConBarra : kSinBarra) {
        // The barcode already tried with this very code found nothing: it is not asked again.
        if (std::strcmp(tipo, "barra") == 0 && !barraProbada.isNull() && barraProbada == F25()) continue;
        if (Intento(QLatin1String(tipo))) {
            encontrado = true;
            TomaCodigo();
            return;
        }
    }
}

// With a price list, the supplier's code is first looked up there and translated to the article's
// own code, and the article row is then opened. Without a list, or when the list lacks the code,
// the article table is searched by supplier code and account.
void Busqueda::Proveedor() {
    const QString cuenta = vb::Trim(CuentaProveedor);
    // Expects codigo with its apostrophes already doubled; the account is escaped inside.
    auto porCodigoProveedor = [&](const QString& codigo) {
        return Abre(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = '") +
                    codigo + QStringLiteral("' and CuentaProveedor = '") + ModGlobal::Apostrofos(cuenta) +
                    QStringLiteral("'"));
    };
    bool ultimo = false;
    if (!vb::Trim(IdLista).isEmpty()) {
        const bool enLista =
            Abre(QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE "
                                "IDARTICULOPROVEEDOR = '") +
                 F25() + QStringLiteral("' and IDLISTA = '") +
                 ModGlobal::Apostrofos(util.Rellena(vb::Trim(IdLista), 4)) + QStringLiteral("' AND TIPOLISTA = 'C'"));
        if (enLista) {
            // Must come before the next query, whose F25 reads the code taken here. That query
            // also replaces the price row in LRCS with the full article row, which the description
            // and the business-unit check read.
            TomaCodigo();
            ultimo = Abre(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = '") +
                          F25() + QStringLiteral("'"));
        } else {
            ultimo = porCodigoProveedor(F25());
        }
    } else {
        ultimo = porCodigoProveedor(F25());
    }
    if (ultimo) {
        encontrado = true;
        TomaCodigo();
    } else if (Codigo.contains(QLatin1Char('.'))) {
        // A code with a dot gets one more try without being filled to 25 characters.
        if (porCodigoProveedor(ModGlobal::Apostrofos(vb::Trim(Codigo)))) {
            encontrado = true;
            TomaCodigo();
        }
    }
}

// ControlUNegocio works both ways. On a different unit, 0 shows the message and turns the hit into
// not found, 1 accepts the article and reports the difference by becoming 2, and other values
// accept it unchanged. The document types FP, NCFP and NP are exempt.
void Busqueda::ControlUnidadNegocio() {
    if (!EsEjecutable({"V_MV_VENTAS", "KR_V_MV_VENTAS", "KR_V_MV_VENTASH", "V_FACTURACIONREMITOSPENDIENTES"})) return;
    if (!gRazonSocialPorUneg || !encontrado) return;
    for (const char* tc : {"FP", "NCFP", "NP"})
        if (IgualSinCaso(TC, QLatin1String(tc))) return;
    // Starts as false, so an ignored failure to read idTipo counts as the same unit.
    bool distinta = false;
    Paso([&] { distinta = !IgualSinCaso(util.TextoCampo(LRCS->Fields(QStringLiteral("idTipo")).Value), gUNegocio); });
    if (!distinta) return;
    if (ControlUNegocio == 0) {
        ui::MsgBox(QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"));
        encontrado = false;
    } else if (ControlUNegocio == 1) {
        ControlUNegocio = 2;
    }
}

bool Busqueda::Ejecuta() {
    if (vb::Trim(Codigo).isEmpty()) return false;
    Divisor();
    UdBase.clear();
    // Runs before the prefixes are removed, so the length includes them: "2*1234" counts as six
    // characters. The change reaches the caller's variable and makes Articulos start with the
    // article code.
    if (Codigo.size() <= 3) PorCodigoBarra = false;
    Prefijos();

    bool porBarra = false;
    // The code is tried whole as a barcode before any label decoding, so an article whose stored
    // barcode looks like a scale label is found by it.
    if (PorCodigoBarra) {
        if (Intento(QStringLiteral("barra"))) {
            porBarra = true;
            encontrado = true;
            TomaCodigo();
        } else if (LRCS && LRCS->State() == ado::adStateOpen) {   // asked, not failed
            // Articulos skips its barcode query while the code is still this one. After a label is
            // decoded to another code, such as "12345", the texts differ and the query runs.
            barraProbada = F25();
        }
    }
    if (!porBarra) {
        if (decodifica) {
            if (TieneFormaEtiqueta())
                Etiqueta();
            else
                decodifica = false;
        }
        Articulos();
        if (!encontrado && !vb::Trim(CuentaProveedor).isEmpty()) Proveedor();
    }

    Paso([&] {
        // Without a current row the caller's description stays as it was.
        if (LRCS && LRCS->State() == ado::adStateOpen && !LRCS->BOF() && !LRCS->EOF_())
            Descripcion = util.TextoCampo(LRCS->Fields(QStringLiteral("Descripcion")).Value);
    });
    // Needs the article row still open in LRCS. It can withdraw the hit, but the code and
    // description already stored remain.
    ControlUnidadNegocio();
    // Under this template, the quantity read from the label stands only for articles whose base
    // unit is gUnidadKG. For another unit a label read as 1.5 counts as one piece, or -1 with a
    // minus sign.
    if (decodifica && IgualSinCaso(gTipoEAN, kPlantillaKilos) && !IgualSinCaso(vb::Trim(UdBase), vb::Trim(gUnidadKG)))
        Cantidad = signo;
    return encontrado;
}

}  // namespace

// Each text is made in one piece (QStringBuilder), as a scan asks up to seven of them.
QString SentenciaArticulo(const QString& tipo, const QString& Codigo) {
    // A kind other than the three named ones becomes part of the column names as it stands, so it
    // must be one of "1" to "4": "2" reads UMCB2 and searches CODIGOBARRA2. For these and "dun",
    // IDUNIDAD is selected again with the barcode's own unit, falling back to the article's when
    // that is null, while UDBASE keeps the base unit.
    const QString f25 = ModGlobal::Apostrofos(UtilTexto().Rellena(Codigo, 25));
    const auto base = QLatin1String("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE ");
    const auto fin = QLatin1Char('\'');
    if (tipo == QLatin1String("codigo")) return base % QLatin1String("IDARTICULO = '") % f25 % fin;
    if (tipo == QLatin1String("barra")) return base % QLatin1String("codigobarra =  '") % f25 % fin;
    if (tipo == QLatin1String("dun"))
        return QLatin1String("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM "
                             "V_MA_ARTICULOS WHERE CODIGOBARRADUN = '") % f25 % fin;
    // "1" to "4": the further barcodes with their own units.
    return QLatin1String("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB") % tipo %
           QLatin1String(",IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA") % tipo % QLatin1String(" = '") % f25 %
           fin;
}

// Articulos holds its own two orders of these seven kinds, so a new kind has to be added there as
// well.
const QStringList& TiposBusquedaArticulo() {
    static const QStringList tipos{QStringLiteral("barra"), QStringLiteral("codigo"), QStringLiteral("dun"),
                                   QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    return tipos;
}

// An abort at the error routine ends here as false, the same result as an article not found;
// whatever the search had already written to the arguments stays.
bool BuscaArticulo(QString& Codigo, ado::RecordsetPtr& LRCS, bool SoloLectura, bool& PorCodigoBarra,
                   QString& Descripcion, const QString& CuentaProveedor, QString& UdBase, const QString& IdLista,
                   double& Cantidad, vb::Currency& Importe, QString& NroLote, const QString& TC,
                   int& ControlUNegocio) {
    Busqueda busqueda(Codigo, LRCS, SoloLectura, PorCodigoBarra, Descripcion, CuentaProveedor, UdBase, IdLista,
                      Cantidad, Importe, NroLote, TC, ControlUNegocio);
    try {
        return busqueda.Ejecuta();
    } catch (const Abandono&) {
        return false;
    }
}

// Tells whether the search would use the code without taking off a prefix or decoding a label. It
// is deliberately broad: any asterisk, any letter A with automatic lots on, or a length of 12 to
// 14 gives false, even where the search would leave the code alone. So "1234" gives true and
// "3*1234" false.
bool BuscaPorCodigoTalCual(const QString& Codigo) {
    const QString t = vb::Trim(Codigo);
    if (t.isEmpty() || Codigo.contains(QLatin1Char('*'))) return false;
    if ((gAsignacionAutomaticaDeLoteING || gAsignacionAutomaticaDeLoteINGOP) && Codigo.contains(QLatin1Char('A'), Qt::CaseInsensitive))
        return false;
    // The lengths of a scale label (with or without its sign), whatever its digits.
    const auto etiqueta = [](qsizetype n) { return n >= 12 && n <= 14; };
    // Both lengths are tested because TieneFormaEtiqueta also looks at the trimmed and the
    // untrimmed code.
    return !etiqueta(t.size()) && !etiqueta(Codigo.size());
}

}  // namespace ModGlobal
