// The cost-centre class: lines of the entry statements to split, each line's split (a window only
// when the operator must confirm it), the rows copied from stored shares and the placeholders of
// an entry built line by line.
#include "accounting/ClsCCosto.h"
#include "accounting/FrmConfirmaCCosto.h"
#include "accounting/RepartoCCosto.h"
#include "platform/vb/VbError.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <algorithm>

// Splits the lines of accounting entries among cost centres and produces the INSERT statements for
// MV_ASIENTOSCCOSTO. Lines reach mLineas by three ways: cut out of INSERT texts (HayCuentasCC),
// read from one "|"-separated text (HayCuentasCC2) or copied from stored rows (LeeCCosto).
// SCriptCCosto then shares each line out through RepartoCCosto, while SCriptCCosto2 writes lines
// that already carry a centre and a percentage. Each loader empties mLineas first, so the script
// must be taken before the next load. Entry and sequence numbers not yet known travel as
// placeholder texts until ActualizaHayCuentasCC2 replaces them, the sequence from this shared
// counter.
int16_t gSecuenciaCCosto = 0;

namespace ccosto {

using ModGlobal::Apostrofos;

// NroAsiento, Mes and Secuencia go into the statement without quotes, so they must be number texts
// or one of the pending placeholders, which have to be replaced before the statement runs. The
// other texts are quoted after passing through Apostrofos.
QString FilaCCosto(const QString& Periodo, const QString& NroAsiento, const QString& DebeHaber, const QString& TipoReg,
                   const QString& Moneda, const QString& Fecha, const QString& Mes, const QString& Cuenta,
                   const QString& Secuencia, const QString& CCosto, const vb::Variant& Porcentaje,
                   const vb::Variant& Importe) {
    const DB_Dll& db = ModGlobal::gDB.Get();
    // The cost centre in the stored form of its code, as TA_CCOSTO holds it, so the rows join it.
    const QString codigo = UtilTexto().Rellena(CCosto, 4);
    return QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (") +
           QStringLiteral("PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,") +
           QStringLiteral("MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe)") + QStringLiteral(" VALUES (") +
           "'" + Apostrofos(Periodo) + "'," + NroAsiento + ",'" + Apostrofos(DebeHaber) + "','" +
           Apostrofos(TipoReg) + "','" + Apostrofos(Moneda) + "','" + Apostrofos(Fecha) + "'," + Mes + ",'" +
           Apostrofos(Cuenta) + "'," + Secuencia + ",'" + Apostrofos(codigo) + "'," +
           db.SQLValue(Porcentaje, QStringLiteral("@")) + "," +
           db.SQLValue(Importe, QStringLiteral("@")) + ")";
}

// Gives the month without a leading zero, so a date in March yields "3"; FilaCCosto writes it
// unquoted.
QString MesDeFecha(const QString& Fecha) {
    return QString::number(vb::CDate(vb::Variant(Fecha)).date().month());
}

namespace {

// The view without its leading and trailing blanks (spaces only, as vb::Trim).
QStringView SinBlancos(QStringView texto) {
    // Two indexes close in from both ends and no text is copied; on an all-blank text inicio meets
    // fin and the result is empty. The returned view is usable only while the original text lives.
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == QLatin1Char(' ')) ++inicio;
    while (fin > inicio && texto[fin - 1] == QLatin1Char(' ')) --fin;
    return texto.mid(inicio, fin - inicio);
}

}  // namespace

// Cuts the list once, so that several names can be looked up without scanning it again. The views
// start from the member copy lista_, not from the parameter, which may be gone after the call.
ListaCampos::ListaCampos(const QString& Lista, const QString& Separador) : lista_(Lista) {
    QStringView resto = SinBlancos(lista_);
    while (!resto.isEmpty()) {
        const qsizetype pos = resto.indexOf(Separador, 0, Qt::CaseInsensitive);
        if (pos < 0) {
            // The text after the last separator is not stored; its position doubles as the answer
            // for any name not found. For "A, B, C" the items are A and B, and both "C" and "Z"
            // give 3.
            sinCoincidir_ = static_cast<int>(items_.size()) + 1;   // the last item, not compared
            return;
        }
        items_.push_back(SinBlancos(resto.left(pos)));
        resto = SinBlancos(resto.mid(pos + Separador.size()));
    }
    // Reached when the list is empty or ends in a separator. An empty list leaves 0 here, which
    // ListaValores::Elemento answers with an empty text.
    sinCoincidir_ = static_cast<int>(items_.size());
}

// Positions count from 1, to match Elemento. Letter case is ignored and the first of two equal
// names wins.
int ListaCampos::Posicion(QStringView Nombre) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].compare(Nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i) + 1;
    return sinCoincidir_;
}

// Cuts the whole list again on each call; to look up several columns of one statement, keep a
// ListaCampos as HayCuentasCC does.
int PosicionCampo(const QString& Lista, const QString& Nombre, const QString& Separador) {
    return ListaCampos(Lista, Separador).Posicion(Nombre);
}

// Cuts values only as far as the n-th and keeps them in items_, so later calls go on from
// siguiente_. With 'a,b', 3, 'x' and n = 2, the comma inside the quotes is passed over, the first
// item is 'a,b' with its apostrophes, and the result is 3. An n below 1 or past the last value
// gives an empty text.
QString ListaValores::Elemento(int n) const {
    if (n <= 0) return QString();
    // Starting outside quoted text is right on every call, because siguiente_ stands just after a
    // separating comma or at the start of the text.
    bool enTexto = false;
    // The bound includes the position after the last character, so that the final value, which has
    // no comma behind it, is closed too. That leaves siguiente_ beyond the size and later calls
    // skip the loop.
    for (qsizetype i = siguiente_; items_.size() < n && i <= valores_.size(); ++i) {
        const bool fin = i == valores_.size();
        const QChar c = fin ? QChar() : valores_.at(i);
        if (!fin && c == QLatin1Char('\'')) {
            enTexto = !enTexto;   // a doubled apostrophe toggles twice and stays inside
            continue;
        }
        if (fin || (c == QLatin1Char(',') && !enTexto)) {
            items_ << vb::Trim(valores_.mid(siguiente_, i - siguiente_));
            siguiente_ = i + 1;
        }
    }
    return n <= items_.size() ? items_[n - 1] : QString();
}

QString ElementoValores(const QString& Valores, int n) { return ListaValores(Valores).Elemento(n); }

}  // namespace ccosto

using ast::numeracion::HayFila;
using ast::numeracion::Texto;

namespace {

// Both placeholders stand where FilaCCosto writes unquoted numbers. They must stay different from
// each other, since ActualizaHayCuentasCC2 replaces them one after the other with different
// values.
const QString kAsientoPendiente = QStringLiteral("@@@@9999");
const QString kSecuenciaPendiente = QStringLiteral("@@@@8888");

QString SinComillas(const QString& texto) { return UtilTexto().QuitaCaracteres(texto, QStringLiteral("'")); }

// The value of a column of an INSERT, by the column's position in its column text.
QString Valor(const ccosto::ListaCampos& columnas, const ccosto::ListaValores& valores, QStringView columna) {
    // The column's position serves as the value's position, so both texts must come from the same
    // INSERT and keep the same order.
    return SinComillas(vb::Trim(valores.Elemento(columnas.Posicion(columna))));
}

// Where "MV_ASIENTOS" first occurs, letter case aside; -1 when nowhere. Most statements of a save
// hold no entry line and are searched whole: the name is compared only around each '_', which
// no other character folds to.
qsizetype PosicionAsientos(const QString& sentencia) {
    const QLatin1StringView nombre("MV_ASIENTOS");
    // The search starts at index 2 because two characters must precede the '_'. In "INSERT INTO
    // MV_ASIENTOS (" the '_' is at 14 and the result is 12. A longer name that begins the same
    // way, such as MV_ASIENTOSCCOSTO, matches as well.
    for (qsizetype i = sentencia.indexOf(QLatin1Char('_'), 2); i >= 0; i = sentencia.indexOf(QLatin1Char('_'), i + 1))
        if (QStringView(sentencia).mid(i - 2, nombre.size()).compare(nombre, Qt::CaseInsensitive) == 0) return i - 2;
    return -1;
}

// Resets the counter when a run ends, also through an error.
struct FinCorrida {
    ~FinCorrida() { gSecuenciaCCosto = 0; }
};

}  // namespace

ClsCCosto::ClsCCosto() { Vacia(); }

// Leaves one blank line at index 0, so real lines start at 1. The loops over mLineas, the erase in
// HayCuentasCC and its test for more than one element all rely on that slot.
void ClsCCosto::Vacia() {
    mLineas.clear();
    mLineas.emplace_back();
}

namespace {

// The condition of an account with a split table of its own.
QString CondicionDistribuida(const QString& Cuenta) {
    // The parentheses hold the OR within the one account; without them AND would bind first and
    // the second test would apply to every account.
    return QStringLiteral("CODIGO='") + ModGlobal::Apostrofos(Cuenta) +
           QStringLiteral("' AND (NOT CC_DIST IS NULL OR CC_DIST<>'')");
}

}  // namespace

// An account counts as distributed when either table says so. sinTop only selects the ST form of
// the lookup; tables, keys and condition are the same in both branches.
bool ClsCCosto::CuentaDistribuida(const QString& Cuenta, bool sinTop) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString condicion = CondicionDistribuida(Cuenta);
    bool propia, tabla;
    if (sinTop) {
        propia = db.ExisteEnTablaST(QStringLiteral("MA_CUENTASCCOSTO"), Cuenta, QStringLiteral("CODIGO"));
        tabla = db.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QString(), QStringLiteral("CODIGO"), nullptr,
                                   ado::adBSTR, condicion);
    } else {
        propia = db.ExisteEnTabla(QStringLiteral("MA_CUENTASCCOSTO"), Cuenta, QStringLiteral("CODIGO"));
        tabla = db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QStringLiteral("CODIGO"), nullptr,
                                 ado::adBSTR, condicion);
    }
    return propia || tabla;
}

QSet<QString> ClsCCosto::CuentasDistribuidas(const QStringList& Cuentas) {
    // One statement for all: a column for each account, asked as CuentaDistribuida asks (its
    // own cost centres by the trimmed code, or a split table).
    QSet<QString> out;
    // Without accounts the SELECT would have no columns, so the database is not asked.
    if (Cuentas.isEmpty()) return out;
    QStringList columnas;
    // The columns are named C0, C1 and so on, and are read back by position below, so they must
    // follow the order of Cuentas.
    for (qsizetype i = 0; i < Cuentas.size(); ++i)
        columnas << QStringLiteral("CASE WHEN EXISTS (SELECT * FROM MA_CUENTASCCOSTO WHERE LTRIM(RTRIM(CODIGO)) ='") +
                        ModGlobal::Apostrofos(Cuentas[i]).trimmed() +
                        QStringLiteral("') OR EXISTS (SELECT * FROM MA_CUENTAS WHERE ") + CondicionDistribuida(Cuentas[i]) +
                        QStringLiteral(") THEN 1 ELSE 0 END AS C") + QString::number(i);
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = db.SS_TSinonimos(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")));
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // The set holds the accounts exactly as passed in, padding included, so callers must test it
    // with the same text. If no row comes back it stays empty, and no account counts as
    // distributed.
    if (rs.State() != 0 && !rs.EOF_())
        for (qsizetype i = 0; i < Cuentas.size(); ++i)
            if (vb::CLng(rs.Fields(static_cast<int>(i)).Value) != 0) out.insert(Cuentas[i]);
    db.CierraRecordset(rs);
    return out;
}

// Collects the entry lines of all the statements first and asks for their accounts together
// afterwards, so a save costs one query instead of one per line. Statements without the expected
// pieces are skipped silently. True means that mLineas holds at least one line for SCriptCCosto.
bool ClsCCosto::HayCuentasCC(const QStringList& ListaDeSentencias) {
    Vacia();
    for (const QString& sentencia : ListaDeSentencias) {
        const qsizetype tabla = PosicionAsientos(sentencia);
        if (tabla < 0) continue;
        const qsizetype abre = sentencia.indexOf(QLatin1Char('('), tabla);
        if (abre < 0) continue;
        if (!QStringView(sentencia).mid(abre + 1).contains(QLatin1String("CUENTA"), Qt::CaseInsensitive)) continue;
        const qsizetype values = sentencia.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        if (values < 0) continue;
        // The first value is expected in quotes right after the parenthesis. The cut keeps that
        // apostrophe, because Elemento has to see it to know that it is inside quoted text.
        const qsizetype comilla = sentencia.indexOf(QLatin1String("('"), values + 6);
        if (comilla < 0) continue;
        // Both lists cut once for the line's columns.
        const ccosto::ListaCampos columnas(sentencia.mid(abre + 1), QStringLiteral(","));
        const ccosto::ListaValores valores(sentencia.mid(comilla + 1));
        const auto valor = [&](const char* columna) { return Valor(columnas, valores, QString::fromLatin1(columna)); };

        LineaCCosto l;
        l.Cuenta = valor("CUENTA");
        // The amount's number text (decimal point); a text that is no number reads as 0, as the
        // utility library's conversion does (a list element holding several inserts, such as a
        // reversal entry's, puts another statement's text there).
        try {
            l.Importe = vb::Currency::Parse(valor("IMPORTE"));
        } catch (const vb::VbError&) {
            l.Importe = vb::Currency();
        }
        // The brackets are part of the compared name: this matches [DEBE-HABER] in any letter
        // case, but not the name written without brackets.
        l.DebeHaber = valor("[Debe-Haber]");
        l.Fecha = valor("Fecha");
        l.Moneda = valor("Moneda");
        l.NroAsiento = valor("[NUMERO ASIENTO]");
        l.Periodo = valor("Periodo");
        l.TipoReg = valor("Tipo_Reg");
        l.TC = valor("TC");
        l.Sucursal = valor("Sucursal");
        l.Numero = valor("Numero");
        l.Letra = valor("Letra");
        l.Secuencia = valor("Secuencia");
        mLineas.push_back(l);
    }
    // Only the lines of accounts split into cost centres stay.
    QStringList cuentas;
    // Starts after the blank slot and lists a repeated account once, so it takes a single column
    // in the query.
    for (size_t i = 1; i < mLineas.size(); ++i)
        if (!cuentas.contains(mLineas[i].Cuenta)) cuentas << mLineas[i].Cuenta;
    const QSet<QString> distribuidas = CuentasDistribuidas(cuentas);
    // The range begins at the second element to keep the blank slot, which no account test should
    // remove.
    mLineas.erase(std::remove_if(mLineas.begin() + 1, mLineas.end(),
                                 [&](const LineaCCosto& l) { return !distribuidas.contains(l.Cuenta); }),
                  mLineas.end());
    return mLineas.size() > 1;
}

// Returns the rows of all lines, with a line break before each line's block, or an empty text when
// no line has cost centres. If the operator cancels one window the result is just "CANCELADO" and
// the rows built so far are dropped, so callers must check for that word before running the text.
QString ClsCCosto::SCriptCCosto(bool NumerarSecuencia, QString CCostoActual) {
    const FinCorrida fin;
    // The counter starts at 0 when sequences are to be numbered and at -1 otherwise. The guard
    // above puts it back to 0 on every way out, cancellation included.
    gSecuenciaCCosto = NumerarSecuencia ? 0 : -1;
    QString resultado;
    // The lines' split tables, all asked at once when each line's split is read anew.
    QStringList cuentas, tablas;
    // When CCostoActual is given, both lists stay empty, indexOf below finds nothing and no table
    // is handed over in advance.
    if (CCostoActual.isEmpty()) {
        for (size_t i = 1; i < mLineas.size(); ++i)
            if (!vb::Trim(mLineas[i].Cuenta).isEmpty() && !cuentas.contains(mLineas[i].Cuenta)) cuentas << mLineas[i].Cuenta;
        // A single account gains nothing from the joint query. tablas then stays empty, which is
        // why the loop also compares k with its size before using it.
        if (cuentas.size() > 1) tablas = RepartoCCosto::TablasDeCuentas(cuentas);
    }
    for (size_t i = 1; i < mLineas.size(); ++i) {
        const LineaCCosto& l = mLineas[i];
        RepartoCCosto reparto;
        if (const qsizetype k = cuentas.indexOf(l.Cuenta); k >= 0 && k < tablas.size()) reparto.TablaLeida(l.Cuenta, tablas[k]);
        QString dist;
        reparto.Cargar(l.Cuenta, l.Importe, dist, CCostoActual);
        if (!reparto.HayCCostos) continue;
        // The window is built only for a split the operator must see; its grid is the answer.
        if (reparto.PideConfirmacion()) {
            FrmConfirmaCCosto ventana;
            ventana.Carga(reparto);
            ventana.LblTitulo->setText(l.TC + " " + l.Sucursal + "-" + l.Numero + " " + l.Letra);
            ventana.Mostrar();
            if (ventana.gCancelar) return QStringLiteral("CANCELADO");
            // From here on the split is the one left in the window, so the operator's changes
            // reach the rows.
            reparto = ventana.Reparto();
        }
        resultado += QStringLiteral("\r\n") + reparto.SCriptCCosto(l.Periodo, l.NroAsiento, l.DebeHaber, l.TipoReg,
                                                                    l.Moneda, l.Fecha, l.Secuencia);
    }
    return resultado;
}

// Writes one row per line that already has a centre and a percentage above 0, as LeeCCosto fills
// them; HayCuentasCC and HayCuentasCC2 set neither. The sequence is the line's index in mLineas,
// so a skipped line leaves a gap.
QString ClsCCosto::SCriptCCosto2() {
    QStringList filas;
    for (size_t i = 1; i < mLineas.size(); ++i) {
        const LineaCCosto& l = mLineas[i];
        if (!(l.Porcentaje > 0) || vb::Trim(l.CCosto).isEmpty()) continue;
        filas << ccosto::FilaCCosto(l.Periodo, l.NroAsiento, l.DebeHaber, l.TipoReg, l.Moneda, l.Fecha,
                                    ccosto::MesDeFecha(l.Fecha), l.Cuenta, QString::number(i), vb::Trim(l.CCosto),
                                    vb::Variant(l.Porcentaje), vb::Variant::fromValue(l.Importe));
    }
    QString resultado;
    for (auto it = filas.crbegin(); it != filas.crend(); ++it) resultado += *it + QStringLiteral("\r\n");
    return resultado;
}

// Changes the caller's text in place and also returns it. The sequence is whatever the counter
// holds at the moment of the call, so the call's place relative to SCriptCCosto, which resets the
// counter, matters.
QString ClsCCosto::ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento) {
    const UtilTexto util;
    sTmp = util.Reemplaza(sTmp, kAsientoPendiente, Asiento);
    sTmp = util.Reemplaza(sTmp, kSecuenciaPendiente, QString::number(gSecuenciaCCosto));
    return sTmp;
}

// Takes nine items off the front of LineaVariables, each closed by its own "|", the last one too.
// The caller's text is consumed: after true all nine are gone, but for an account that is not
// distributed only the account has been removed. On success mLineas holds exactly one line.
bool ClsCCosto::HayCuentasCC2(QString& LineaVariables, QWidget* /*Frm*/, QString CCostoActual) {
    Vacia();
    if (vb::Trim(LineaVariables).isEmpty()) return false;
    // The next item: the text before the next "|", removed with it; an item without its "|" is
    // an error for the caller.
    const auto siguiente = [&LineaVariables]() {
        const qsizetype barra = LineaVariables.indexOf(QLatin1Char('|'));
        if (barra < 0) throw vb::VbError(5, QStringLiteral("Invalid procedure call or argument"));
        const QString item = LineaVariables.left(barra);
        LineaVariables.remove(0, barra + 1);
        return item;
    };
    const QString cuenta = siguiente();
    if (!CuentaDistribuida(cuenta, true)) return false;
    // The declarators are evaluated from left to right, so their order here is the order of the
    // items in the text and must not be changed.
    const QString importe = siguiente(), lado = siguiente(), moneda = siguiente(), fecha = siguiente(),
                  tc = siguiente(), sucursal = siguiente(), numero = siguiente(), letra = siguiente();
    const UtilTexto util;
    QString tipoReg = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), tc,
                                                 QStringLiteral("SUBDIARIO"), QStringLiteral("TC"));
    if (vb::Trim(tipoReg).isEmpty()) tipoReg = QStringLiteral("    ");
    QString asiento = kAsientoPendiente;
    // An existing script supplies the entry number in place of the placeholder. It is read from
    // the first row alone, by finding the position of its column and taking the value at that
    // position.
    if (!CCostoActual.isEmpty()) {
        // The search skips the first character because the rows LeeCCosto returns begin with a
        // carriage return; from 0 the first row would come out empty.
        const qsizetype cr = CCostoActual.indexOf(QLatin1Char('\r'), 1);
        const QString primera = cr < 0 ? CCostoActual : CCostoActual.left(cr);
        const qsizetype t = primera.indexOf(QLatin1String("MV_ASIENTOSCCOSTO"), 0, Qt::CaseInsensitive);
        // 17 is the length of MV_ASIENTOSCCOSTO, and mid(1) drops the opening parenthesis. In a
        // row made by FilaCCosto, (PERIODO,[NUMERO ASIENTO],...) VALUES ('7',123,...), the column
        // is at position 2 and the value found is 123.
        const QString columnas = vb::Trim(primera.mid(t < 0 ? 0 : t + 17)).mid(1);
        const qsizetype v = columnas.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        const QString valores = vb::Trim(columnas.mid(v < 0 ? 0 : v + 6)).mid(1);
        asiento = vb::Trim(SinComillas(ccosto::ElementoValores(
            valores, ccosto::PosicionCampo(columnas, QStringLiteral("[numero asiento]"), ","))));
    }
    LineaCCosto l;
    l.Cuenta = vb::Trim(cuenta);
    // Written with a decimal point, as the callers build the items.
    l.Importe = vb::Currency::FromDouble(vb::Val(QString(importe).replace(QLatin1Char(','), QLatin1Char('.'))));
    l.DebeHaber = lado;
    l.Fecha = fecha;
    l.TC = tc;
    l.Sucursal = sucursal;
    l.Numero = numero;
    l.Letra = letra;
    l.Moneda = moneda.isEmpty() ? QStringLiteral("   1") : util.Rellena(moneda, 4);
    l.TipoReg = tipoReg;
    l.Periodo = QString::number(ModGlobal::gPeriodo);
    l.NroAsiento = asiento;
    // The sequence is not known while the entry is still being built; ActualizaHayCuentasCC2 puts
    // it into the finished script.
    l.Secuencia = kSecuenciaPendiente;
    mLineas.push_back(l);
    return true;
}

// Fills mLineas from the stored rows and returns the same rows as INSERT text, so a caller may use
// either that text or SCriptCCosto2. A non-empty NewNroAsiento or NewPeriodo takes the place of
// the stored value. Without matching rows the text is empty and mLineas keeps just its blank slot.
QString ClsCCosto::LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento,
                             const QString& Cuenta, const QString& Secuencia, const QString& TipoReg,
                             const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                             const QString& NewNroAsiento, const QString& NewPeriodo, bool BuscaSinSecuencia) {
    Vacia();
    QString resultado;
    DB_Dll& db = ModGlobal::gDB.Get();
    // The text stops inside the TIPO_REG literal; both uses below begin with the apostrophe that
    // closes it, so a new condition must go after that apostrophe.
    const QString base = QStringLiteral("Select * from MV_ASIENTOSCCOSTO  with(nolock)  WHERE ") +
                         QStringLiteral(" PERIODO = '") + Periodo + QStringLiteral("' AND ") +
                         QStringLiteral(" MES_OPERATIVO = ") + Mes + QStringLiteral(" AND ") +
                         QStringLiteral(" [NUMERO ASIENTO] = ") + Asiento + QStringLiteral(" AND ") +
                         QStringLiteral(" CUENTA = '") + Cuenta + QStringLiteral("' AND ") +
                         QStringLiteral(" TIPO_REG = '") + TipoReg;
    ado::Recordset rs;
    QString sql = base + QStringLiteral("' and Secuencia = ") + Secuencia;
    db.AbrirRecordset(sql, rs);
    if (!HayFila(rs)) {
        db.CierraRecordset(rs);
        // The second attempt, without the sequence, is made only on request, as it returns the
        // rows of every sequence the account has in that entry.
        if (!BuscaSinSecuencia) return QString();
        sql = base + QStringLiteral("' ");
        db.AbrirRecordset(sql, rs);
        if (!HayFila(rs)) {
            db.CierraRecordset(rs);
            return QString();
        }
    }
    const UtilTexto util;
    while (!rs.EOF_()) {
        LineaCCosto l;
        l.Cuenta = vb::Trim(Cuenta);
        l.Importe = vb::CCur(rs.Fields(QStringLiteral("Importe")).Value);
        l.DebeHaber = Texto(rs, QStringLiteral("Debe-Haber"));
        l.Fecha = vb::CStr(rs.Fields(QStringLiteral("fecha")).Value);
        l.Moneda = util.Rellena(Texto(rs, QStringLiteral("Moneda")), 4);
        l.NroAsiento = NewNroAsiento.isEmpty() ? vb::CStr(rs.Fields(QStringLiteral("numero asiento")).Value)
                                               : NewNroAsiento;
        l.Periodo = NewPeriodo.isEmpty() ? Texto(rs, QStringLiteral("Periodo")) : NewPeriodo;
        l.TipoReg = Texto(rs, QStringLiteral("Tipo_Reg"));
        l.TC = TC;
        l.Sucursal = Suc;
        l.Numero = Nro;
        l.Letra = Letra;
        l.CCosto = util.AjustaTexto(Texto(rs, QStringLiteral("CCosto")), 4);
        l.Porcentaje = static_cast<float>(util.TextoADouble(Texto(rs, QStringLiteral("Porcentaje"))));
        mLineas.push_back(l);
        // Each row has a carriage return on both sides, so two stand between neighbouring rows.
        // The sequence is written as the placeholder and must be replaced before the text is run.
        resultado += QStringLiteral("\r") +
                     ccosto::FilaCCosto(l.Periodo, l.NroAsiento, l.DebeHaber, l.TipoReg, l.Moneda, l.Fecha,
                                        ccosto::MesDeFecha(l.Fecha), l.Cuenta, kSecuenciaPendiente,
                                        vb::Trim(l.CCosto), vb::Variant(l.Porcentaje),
                                        vb::Variant::fromValue(l.Importe)) +
                     QStringLiteral("\r");
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return resultado;
}
