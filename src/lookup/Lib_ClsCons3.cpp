// The lookup class: query composition from the mask file, the table's columns or the caller's
// text, the hand-over to the list dialog and the read-back; the option lists and the text-file
// lookup over the same dialog.
#include "lookup/Lib_ClsCons3.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

bool EnBlanco(const QString& s) { return vb::Trim(s).isEmpty(); }

// The options of the menu windows: an array may come wrapped as the first element.
QVariantList ListaDeOpciones(const QVariantList& Opc) {
    // When the first element is itself a list, that inner list is the whole menu and any elements
    // after it are ignored; an empty Opc yields no rows.
    return !Opc.isEmpty() && Opc.at(0).typeId() == QMetaType::QVariantList ? Opc.at(0).toList() : Opc;
}
// A nested array stands for an empty entry.
QString TextoDeOpcion(const QVariant& elemento) {
    return elemento.typeId() == QMetaType::QVariantList ? QString() : elemento.toString();
}

// The rows of an option window; with check boxes an entry's first character is its mark ("1"
// checked) and the rest its text. Ancho grows to the longest entry, mark included.
std::vector<LookupList::Item> FilasDeOpciones(const QVariantList& Opc, bool checks, int& Ancho) {
    std::vector<LookupList::Item> filas;
    for (const QVariant& elemento : ListaDeOpciones(Opc)) {
        const QString texto = TextoDeOpcion(elemento);
        LookupList::Item item;
        // With check boxes "1Norte" becomes a ticked row "Norte" and "0Sur" an unticked "Sur";
        // without them the text is kept whole, first character included.
        item.Text = checks ? texto.mid(1) : texto;
        item.Checked = checks && texto.startsWith(u'1');
        filas.push_back(item);
        // Ancho counts characters, not twips, and comes in holding the title's length, so a title
        // longer than every entry still sets the width.
        Ancho = std::max(Ancho, static_cast<int>(texto.size()));
    }
    return filas;
}

// Fills the option window, sizes it to its widest entry (twips) and shows it modally.
void MuestraOpciones(Lib_FrmCons3& dlg, std::vector<LookupList::Item> filas, int ancho,
                     const std::function<void(Lib_FrmCons3&)>& antesDeMostrar) {
    dlg.ListView1().AddMany(std::move(filas));
    dlg.ListView1().SetColumnWidth(1, ancho);
    dlg.CalcularAncho();
    // ancho is in twips while resize takes pixels, hence the conversion. This runs after
    // CalcularAncho, so the width set here is the one that stands; the height is left as it was.
    dlg.resize(ui::TwipsToPixelsX(ancho, &dlg), dlg.height());
    // The hook runs once rows and widths are in place, so it sees the dialog as the operator
    // would. An unset std::function must be tested first, since calling it would throw.
    if (antesDeMostrar) antesDeMostrar(dlg);
    ui::Op().ShowModal(QStringLiteral("Lib_FrmCons3"), &dlg, [&dlg] { return dlg.exec(); });
}

// The one-row read of a table's columns over the main connection.
std::optional<QStringList> ColumnasDeTabla(const QString& consulta) {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sentencia = consulta;
    db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A recordset that did not open gives nullopt, which ComponeDesdeColumnas treats like an empty
    // column list and so falls back to " * ".
    if (rs.State() != ado::adStateOpen) return std::nullopt;
    QStringList nombres;
    for (int i = 0; i < rs.FieldCount(); ++i) nombres << rs.Fields(i).Name;
    db.CierraRecordset(rs);
    return nombres;
}

vb::Variant NivelStock(const QString& clave) {
    // An unset level becomes the number 0; any other setting stays as text inside the variant.
    const QString valor = ModGlobal::Cfg(clave);
    return valor.isEmpty() ? vb::Variant(0) : vb::Variant(valor);
}

}  // namespace

// These settings are read once per instance, so with the shared gConsulta() a later change to them
// is not picked up. "TopConsArt" is different: ConsultaSearch reads it again on each call.
Lib_ClsCons3::Lib_ClsCons3() {
    CmpsDevueltos = vb::Collection::New();
    Valores = vb::Collection::New();
    MuestraStock = ModGlobal::Cfg(QStringLiteral("MostrarStockenConsultas"));
    StkNivel1 = NivelStock(QStringLiteral("Stk_Nivel1"));
    StkNivel2 = NivelStock(QStringLiteral("Stk_Nivel2"));
    StkNivel3 = NivelStock(QStringLiteral("Stk_Nivel3"));
    StkNivel4 = NivelStock(QStringLiteral("Stk_Nivel4"));
    mUsaConsultaLike = MismoTexto(ModGlobal::Cfg(QStringLiteral("UsaConsultaLike")), QStringLiteral("SI"));
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

// The first call constructs the instance and thereby reads its settings. Callers share its public
// variables: set CampoDevuelto and Checks just before a lookup, and read ValorDevuelto and Valores
// before the next one overwrites them.
Lib_ClsCons3& gConsulta() {
    static Lib_ClsCons3 instancia;
    return instancia;
}

// ---- composition ----

QString Lib_ClsCons3::LimiteFilas(const QString& topConsArt) {
    // Val takes the leading number only: "250 filas" gives "250", while an empty text or one
    // without a number gives 0 and therefore "1000". The integer cast keeps decimals out of the
    // TOP clause.
    double n = vb::Val(topConsArt);
    if (n == 0) n = 1000;
    return QString::number(static_cast<qint64>(vb::Round(n)));
}

// Table queries normally get their ORDER BY while being composed, so this mostly turns true for a
// caller's own SELECT or SentenciaOpcional that carries no order.
bool Lib_ClsCons3::OrdenaElDialogo(const QString& compuesta) {
    return !compuesta.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive);
}

// Two results are reported: hallada tells whether a mask matched the table, and the return value
// is false only when the operator was warned and the lookup must stop. True with hallada false
// sends ArmaConsulta on to the table's own columns.
bool Lib_ClsCons3::ComponeDesdeMascara(const QString& sql, QString& CampoBusqueda, const QString& Where,
                                       const QString& n, QString& compuesta, bool& hallada) {
    hallada = false;
    const QString buscada = vb::Trim(sql);
    // Each record visited is stored in mMascara before it is compared, so after a match it holds
    // the matching mask, and after a miss the last record read. The callback returns false at the
    // first match, so of two masks with the same key the earlier one counts.
    ModGlobal::RecorreMascaras(gRutaMascaraConsultas, [&](const RegMascaraConsulta& reg) {
        mMascara = reg;
        hallada = MismoTexto(reg.Clave(), buscada);
        return !hallada;
    });
    if (!hallada) return true;

    const UtilTexto util;
    QString tabla = mMascara.Clave();
    // Mask fields are separated by bars: "|CODIGO|NOMBRE|" turns into ",CODIGO,NOMBRE," and, after
    // one comma is cut from each end, "CODIGO,NOMBRE". A comma left at either end would break the
    // SELECT list.
    QString campos = vb::Trim(util.Reemplaza(mMascara.Campos, QStringLiteral("|"), QStringLiteral(",")));
    if (campos.startsWith(u',')) campos.remove(0, 1);
    if (campos.endsWith(u',')) campos.chop(1);
    if (EnBlanco(campos)) campos = QStringLiteral("*");
    // Without a search column the first field of the mask is taken, "CODIGO" in "CODIGO,NOMBRE". A
    // single field, or the "*" of an empty mask, has no comma and ends the lookup with the
    // message.
    if (CampoBusqueda.isEmpty()) {
        const int p = campos.indexOf(u',');
        if (p < 0) {
            ui::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), ui::vbInformation | ui::vbOKOnly,
                       QStringLiteral("Aviso al operador"));
            return false;
        }
        CampoBusqueda = campos.left(p);
    }
    // Conditions do not add up, the first non-blank one is used: the mask's own, then the caller's
    // Where, then the default filter for the three tables below.
    QString condicion = mMascara.CondicionLimpia();
    if (EnBlanco(condicion) && !EnBlanco(Where)) condicion = Where;
    const QString leida = mMascara.Clave();
    if (MismoTexto(leida, QStringLiteral("VT_PROVEEDORES")) || MismoTexto(leida, QStringLiteral("VT_CLIENTES"))) {
        if (EnBlanco(condicion)) condicion = QStringLiteral("Dada_De_Baja = 0");
    } else if (MismoTexto(leida, QStringLiteral("V_MA_ARTICULOS"))) {
        // Articles are read from VT_MA_ARTICULOS even though the mask is keyed V_MA_ARTICULOS;
        // ArmaConsulta makes the same swap in a caller's SELECT.
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        if (EnBlanco(condicion)) condicion = QStringLiteral("SUSPENDIDO = 0");
    }
    const QString w = EnBlanco(condicion) ? QString() : QStringLiteral(" WHERE ");
    // Example: mask VT_CLIENTES with CODIGO,NOMBRE, no conditions and n = 1000 selects TOP 1000
    // CODIGO,NOMBRE from VT_CLIENTES where Dada_De_Baja = 0, ordered by CODIGO. The nolock hint
    // reads without shared locks, so rows not yet committed may be listed.
    if (!CampoBusqueda.isEmpty())
        compuesta = QStringLiteral("SELECT TOP ") + n + QStringLiteral(" ") + campos + QStringLiteral(" FROM ") + tabla +
                    QStringLiteral("  with(nolock) ") + w + condicion + QStringLiteral(" ORDER BY ") + CampoBusqueda;
    else
        compuesta = QStringLiteral("SELECT TOP ") + n + QStringLiteral(" ") + campos + QStringLiteral(" FROM ") + tabla +
                    QStringLiteral(" with(nolock) ") + w + condicion;
    return true;
}

void Lib_ClsCons3::ComponeDesdeColumnas(const QString& sql, QString& CampoBusqueda, const QString& Where,
                                        const QString& SentenciaOpcional, const QString& n,
                                        const LectorColumnas& columnas, QString& compuesta) {
    // The caller's alternative text is used exactly as given: neither the row limit nor Where is
    // added, and CampoBusqueda stays unchanged.
    if (!SentenciaOpcional.isEmpty()) {
        compuesta = SentenciaOpcional;
        return;
    }
    QString campos;
    if (MismoTexto(sql, QStringLiteral("V_TA_DEPOSITO"))) {
        // The trailing comma is deliberate: each branch that builds campos leaves one, and the
        // chop(1) further down removes it.
        campos = QStringLiteral("Descripcion,IdDeposito,UnidadNegocio,");
        CampoBusqueda = QStringLiteral("IDDEPOSITO");
    } else if (columnas) {
        const std::optional<QStringList> nombres = columnas(QStringLiteral("select top 1 * from ") + sql);
        // ID and the two timestamp columns are normally left out of the list; only for these two
        // views are they shown and allowed to become the search column.
        const bool conClaves = MismoTexto(sql, QStringLiteral("v_mv_mutuales")) || MismoTexto(sql, QStringLiteral("V_MV_TROPA_STOCK"));
        for (const QString& c : nombres.value_or(QStringList())) {
            if (MismoTexto(c, QStringLiteral("ID")) || MismoTexto(c, QStringLiteral("FECHAHORA_MODIFICACION")) ||
                MismoTexto(c, QStringLiteral("FECHAHORA_GRABACION"))) {
                if (conClaves) {
                    campos = c + QStringLiteral(",") + campos;
                    CampoBusqueda = c;
                }
            } else if (MismoTexto(c, QStringLiteral("DESCRIPCION")) || MismoTexto(c, QStringLiteral("NOMBRE")) ||
                       MismoTexto(c, QStringLiteral("DETALLE"))) {
                // A descriptive column goes to the front and takes over the search. Example:
                // CODIGO, NOMBRE, ALTA builds "CODIGO,", then "NOMBRE,CODIGO,", then
                // "ALTA,NOMBRE,CODIGO,", ordered by NOMBRE. With several descriptive columns the
                // last one read wins.
                campos = c + QStringLiteral(",") + campos;
                CampoBusqueda = c;
            } else if (EnBlanco(campos)) {
                // The first ordinary column serves as search column until a descriptive one
                // replaces it, so a table without any description still gets an order.
                campos = c + QStringLiteral(",");
                CampoBusqueda = c;
            } else {
                campos = c + QStringLiteral(",") + campos;
            }
        }
    }
    if (EnBlanco(campos))
        campos = QStringLiteral(" * ");
    else
        campos.chop(1);
    // An empty Where becomes a single space, which still counts as blank, so no WHERE keyword is
    // written; otherwise the space separates the condition from it.
    const QString condicion = QStringLiteral(" ") + Where;
    const QString w = EnBlanco(condicion) ? QString() : QStringLiteral(" WHERE ");
    compuesta = QStringLiteral("SELECT TOP ") + n + QStringLiteral(" ") + campos + QStringLiteral(" FROM ") + sql + w +
                condicion + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

// Sources are tried in a fixed order: a text containing SELECT is taken as the whole query, then
// the mask file, then SentenciaOpcional, and last the table's columns. A matching mask therefore
// takes precedence over SentenciaOpcional.
bool Lib_ClsCons3::ArmaConsulta(const QString& sql, QString& CampoBusqueda, QString& Where,
                                const QString& SentenciaOpcional, const QString& topConsArt,
                                const LectorColumnas& columnas, QString& compuesta) {
    QString sinBlancos = Where;
    sinBlancos.remove(u' ');
    // "Activo = 1" becomes " (Activo = 1) " in the caller's own variable. Text of at most one
    // character without spaces, or already starting with a bracket, is left alone.
    if (sinBlancos.size() > 1 && !Where.startsWith(u'(')) Where = QStringLiteral(" (") + Where + QStringLiteral(") ");
    const QString n = LimiteFilas(topConsArt);

    const bool esConsulta = sql.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive);
    if (esConsulta) {
        compuesta = sql;
        // The replacement cannot hit twice, because "VT_MA_ARTICULOS" does not itself contain
        // "V_MA_ARTICULOS".
        if (compuesta.contains(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive))
            compuesta = UtilTexto().Reemplaza(compuesta, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"));
        if (!EnBlanco(Where)) {
            // The keyword is added only if the caller's condition does not bring its own WHERE.
            if (!Where.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive)) Where = QStringLiteral(" WHERE ") + Where;
            compuesta += Where;
        }
        return true;
    }
    if (gUsarMascarasConsultas && ModGlobal::ExisteArchivo(gRutaMascaraConsultas)) {
        bool hallada = false;
        if (!ComponeDesdeMascara(sql, CampoBusqueda, Where, n, compuesta, hallada)) return false;
        if (hallada) return true;
    }
    // No mask for the table (or no mask file at all): its own columns.
    ComponeDesdeColumnas(sql, CampoBusqueda, Where, SentenciaOpcional, n, columnas, compuesta);
    return true;
}

// ---- the lookup ----

void Lib_ClsCons3::ConsultaSearch(QString sql, vb::CollectionPtr& CmpsDevueltos_, const QString& Clave,
                                  QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional, bool TreeView,
                                  const QString& ValoresDefault) {
    QString compuesta;
    try {
        if (!ArmaConsulta(sql, CampoBusqueda, Where, SentenciaOpcional, ModGlobal::Cfg(QStringLiteral("TopConsArt")),
                          ColumnasDeTabla, compuesta))
            return;
    } catch (const vb::VbError&) {
        // Composition steps run with errors ignored: what was composed goes on.
    }

    if (TreeView) {
        ConsultaArbol(compuesta, CmpsDevueltos_, Clave, CampoBusqueda, ValoresDefault);
    } else {
        // The connection text is taken from the main connection only while the instance has none,
        // and is then kept for later lookups.
        if (gConnString.isEmpty()) gConnString = ModGlobal::gDB.Get().gConnString;
        auto dlg = std::make_unique<Lib_FrmCons3>();
        dlg->StkNivel1 = StkNivel1;
        dlg->StkNivel2 = StkNivel2;
        dlg->StkNivel3 = StkNivel3;
        dlg->StkNivel4 = StkNivel4;
        dlg->MuestraStock = MuestraStock;
        dlg->CfgUsaConsultaLIKE = mUsaConsultaLike;
        dlg->OrdenarPorLwv = OrdenaElDialogo(compuesta);
        dlg->FiltroInicial = Clave;
        dlg->CampoBusqueda = CampoBusqueda;
        dlg->sql = compuesta;
        dlg->gConnString = gConnString;
        dlg->CampoDevuelto = CampoDevuelto;
        dlg->CheckBoxes = Checks;
        dlg->UsaCantidades = UsaCantidades;
        dlg->ValoresDefault = ValoresDefault;
        // Results of the previous lookup are dropped before the window opens, so they cannot be
        // mistaken for this one's.
        Valores.reset();
        Cantidades.reset();
        dlg->CmpsDevueltos = CmpsDevueltos_;
        dlg->Valores.reset();
        dlg->Cantidades.reset();
        // The query, filter and modes are assigned above so that they are already in place when
        // the form loads.
        dlg->Form_Load();
        // Rows are numbered from 1. Unticking them after the load means tick mode starts with
        // nothing selected.
        if (Checks)
            for (int i = 1; i <= dlg->ListView1().Count(); ++i) dlg->ListView1().SetChecked(i, false);
        if (AntesDeMostrar) AntesDeMostrar(*dlg);
        Lib_FrmCons3* ventana = dlg.get();
        ui::Op().ShowModal(QStringLiteral("Lib_FrmCons3"), ventana, [ventana] { return ventana->exec(); });
        // Tick mode applies to one shown lookup; clearing it keeps the next caller of the shared
        // instance from getting check boxes it did not ask for. CampoDevuelto is cleared below for
        // the same reason.
        Checks = false;
        // The results must be picked up before the dialog's own references are reset and the form
        // is unloaded.
        Valores = dlg->Valores;
        Cantidades = dlg->Cantidades;
        ValorDevuelto = dlg->ValorDevuelto;
        dlg->CampoDevuelto.clear();
        dlg->Valores.reset();
        dlg->Cantidades.reset();
        dlg->Form_Unload();
    }
    CampoDevuelto.clear();
    // This empties the collection object itself, so anyone else holding the same one sees it
    // emptied too; the columns must be filled in again for the next lookup.
    if (CmpsDevueltos_) *CmpsDevueltos_ = vb::Collection();
    // The instance's own list stays (emptied) when the caller passed it.
    if (&CmpsDevueltos_ != &CmpsDevueltos) CmpsDevueltos_.reset();
}

void Lib_ClsCons3::ConsultaArbol(const QString& compuesta, const vb::CollectionPtr& CmpsDevueltos_, const QString& Clave,
                                 const QString& CampoBusqueda, const QString& ValoresDefault) {
    // Only the query, the returned field and the tick mode go to the tree window.
    (void)CmpsDevueltos_;
    (void)Clave;
    (void)CampoBusqueda;
    (void)ValoresDefault;
    Lib_FrmCons3Tree dlg;
    dlg.sql = compuesta;
    dlg.CampoDevuelto = CampoDevuelto;
    dlg.CheckBoxes = Checks;
    Valores.reset();
    dlg.Form_Load();
    ui::Op().ShowModal(QStringLiteral("Lib_FrmCons3Tree"), &dlg, [&dlg] { return dlg.exec(); });
    // As with the list dialog, the choice is copied out before Form_Unload.
    ValorDevuelto = dlg.ValorDevuelto;
    Valores = dlg.Valores;
    Checks = false;
    dlg.Form_Unload();
}

// ---- option lists and the text-file lookup ----

int Lib_ClsCons3::AnchoVentanaOpciones(int caracteres) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const int ancho = pantalla ? ui::PixelsToTwipsX(pantalla->availableGeometry().width()) : 15360;
    // Each character counts as 120 twips, capped at the usable screen width: 20 characters give
    // 2400. With no screen the cap is 15360, reached at 128 characters.
    return caracteres * 120 < ancho ? caracteres * 120 : ancho;
}

void Lib_ClsCons3::PreparaDialogoOpciones(Lib_FrmCons3& dlg, const QString& Titulo, bool checks) {
    // Here the form loads first and is adjusted afterwards, the reverse of ConsultaSearch: the
    // rows come from memory, so sql and gConnString are left empty.
    dlg.Form_Load();
    dlg.setWindowTitle(Titulo);
    dlg.CmdNueva()->hide();
    dlg.OrdenarPorLwv = true;
    dlg.sql.clear();
    dlg.gConnString.clear();
    // The returned field carries the same name as the single column added below, the title.
    dlg.CampoDevuelto = Titulo;
    dlg.CheckBoxes = checks;
    dlg.ListView1().SetCheckBoxes(checks);
    dlg.CmdTodos()->setVisible(checks);
    dlg.ListView1().ClearColumns();
    // At least one character is counted, so an empty title still gives a column 120 twips wide.
    dlg.ListView1().AddColumn(Titulo, AnchoVentanaOpciones(std::max(1, static_cast<int>(Titulo.size()))));
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, QVariantList& Opc) {
    Lib_FrmCons3 dlg;
    PreparaDialogoOpciones(dlg, Titulo, false);
    int w = static_cast<int>(Titulo.size());
    std::vector<LookupList::Item> filas = FilasDeOpciones(Opc, false, w);
    MuestraOpciones(dlg, std::move(filas), AnchoVentanaOpciones(w), AntesDeMostrar);
    const QString resultado = dlg.ValorDevuelto.toString();
    dlg.Form_Unload();
    return resultado;
}

// The ticked entries come back through the instance's Valores; the returned string is always
// empty.
QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, const vb::CollectionPtr& CmpsDevueltos_, QVariantList& Opc) {
    Lib_FrmCons3 dlg;
    PreparaDialogoOpciones(dlg, Titulo, true);
    int w = static_cast<int>(Titulo.size());
    // The width includes the mark character, so it allows one character more than the longest
    // visible text.
    std::vector<LookupList::Item> filas = FilasDeOpciones(Opc, true, w);
    MuestraOpciones(dlg, std::move(filas), AnchoVentanaOpciones(w), AntesDeMostrar);
    Valores = dlg.Valores;
    dlg.Form_Unload();
    (void)CmpsDevueltos_;
    return QString();
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador) {
    // A missing file is reported to the operator and gives an empty string without opening the
    // list.
    if (!ModGlobal::ExisteArchivo(QueArchivo)) {
        ui::MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo + QStringLiteral(" que desea consultar consulta "),
                   ui::vbOKOnly, QCoreApplication::applicationName());
        return QString();
    }
    Lib_FrmCons3 dlg;
    PreparaDialogoOpciones(dlg, Titulo, false);
    int w = static_cast<int>(Titulo.size());
    std::vector<LookupList::Item> filas;
    auto agrega = [&](const QString& linea) {
        LookupList::Item item;
        item.Text = linea;
        filas.push_back(item);
        w = std::max(w, static_cast<int>(linea.size()));
    };
    QFile archivo(QueArchivo);
    // A file that exists but cannot be opened leaves the list empty, and the window is still
    // shown.
    if (archivo.open(QIODevice::ReadOnly)) {
        // A line ends at CR or CR LF; a lone LF stays inside the line.
        const QString texto = vb::FromCp1252(archivo.readAll());
        QString linea;
        // Marks text not yet closed by a CR. "a\r\nb" and "a\r\nb\r\n" both give two rows, since
        // only the first needs the final add after the loop; blank lines in between remain as
        // empty rows.
        bool pendiente = false;
        for (int i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (c == u'\r') {
                agrega(linea);
                linea.clear();
                pendiente = false;
                // Skips the LF of a CR LF pair, which would otherwise become the first character
                // of the next row.
                if (i + 1 < texto.size() && texto.at(i + 1) == u'\n') ++i;
            } else {
                linea += c;
                pendiente = true;
            }
        }
        if (pendiente) agrega(linea);
    }
    MuestraOpciones(dlg, std::move(filas), AnchoVentanaOpciones(w), AntesDeMostrar);
    const QString resultado = dlg.ValorDevuelto.toString();
    dlg.Form_Unload();
    (void)Separador;
    return resultado;
}
