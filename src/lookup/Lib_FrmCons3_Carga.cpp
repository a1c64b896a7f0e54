// Loading the lookup window: settings, the query, one column and one search box per field, the
// rows with their marks, thumbnails and stock colours, the window width and the unload.
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/Lib_FrmCons3.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <cmath>
#include <optional>

namespace {

// The running program's name, upper case and without extension.
QString NombrePrograma() {
    // completeBaseName drops just the last extension, so "v_ma_articulos.exe" gives
    // "V_MA_ARTICULOS". The upper case lets callers compare with plain equality.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
}

// Tells whether the articles program itself is running, in which case Form_Load and CalcularAncho
// also consult a setting kept per user.
bool EsProgramaArticulos() {
    const QString nombre = NombrePrograma();
    return nombre == QLatin1String("V_MA_ARTICULOS") || nombre == QLatin1String("V_MA_ARTICULOS2");
}

// Gives the 0-based position of a field, unlike the 1-based columns of the list, or -1 when the
// query lacks it. Leer resolves its fields once through this, before the rows, instead of
// searching by name in each row.
int IndiceCampo(ado::Recordset& rs, const QString& nombre) {
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (MismoTexto(rs.Fields(i).Name, nombre)) return i;
    return -1;
}

// The error routine of the load: answers as trap answers; image-list errors are passed over.
int TrapCarga(const vb::VbError& e) {
    // Answered before ProcesaError is called, so this error does not reach the operator and the
    // load goes on.
    if (e.Number == 35613) return vb::TrapIgnore;
    const int respuesta = ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("FORM_LOAD"));
    if (respuesta == ui::vbRetry) return vb::TrapRetry;
    if (respuesta == ui::vbIgnore) return vb::TrapIgnore;
    return vb::TrapAbort;
}

}  // namespace

// Rebuilds the list from the public variables, which must be set beforehand. It also runs again
// for each narrowing and for a new search, so whatever it sets has to be right on a second pass.
// Settings are read first, because option lists without a query need them too; then come the
// query, columns, rows, widths and window size, each relying on the one before.
void Lib_FrmCons3::Form_Load() {
    // The list is painted once, when the whole load is done (columns, then rows).
    ui::GridModel& grilla = *mLista->Grid();
    const bool redibuja = grilla.Redraw();
    grilla.SetRedraw(false);
    // Restores the earlier painting state on every way out, including the early return for option
    // lists. Being declared before `lote`, it is destroyed after it, so a batch still open is
    // closed before painting comes back.
    struct Repinta {
        ui::GridModel& g;
        bool on;
        ~Repinta() { g.SetRedraw(on); }
    } repinta{grilla, redibuja};
    // Cleared, given its columns and filled as one change, painted before the widths are read.
    std::optional<LookupList::Batch> lote(std::in_place, *mLista);
    mCargado = true;
    // Arms Form_Unload again, which does its work once per load.
    mDescargado = false;
    const UtilTexto util;
    bool abierta = false;
    vb::RunTrapped(
        {
            [&] {
                QString aux;
                // The one setting gives two things: its value says whether pictures are shown, and
                // the auxiliary text names the thumbnail set.
                mConImagen = ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("ConsultaArticuloConImagen"), aux));
                mSufijoMiniaturas = aux;
            },
            [&] {
                // The suffix is part of a folder name, so a blank one becomes "0" and Leer looks
                // in "thumbs0".
                if (vb::Trim(mSufijoMiniaturas).isEmpty()) mSufijoMiniaturas = QStringLiteral("0");
            },
            [&] {
                // In the articles program a user can have pictures although the general setting is
                // off; these come from the "thumbs2" folder.
                if (EsProgramaArticulos() && !mConImagen) {
                    mConImagen = ModGlobal::CfgEsSI(ModGlobal::gUsuarioLogeado +
                                                    QStringLiteral("_ConsultaArticuloConImagenAUX"));
                    mSufijoMiniaturas = QStringLiteral("2");
                }
            },
            [&] { mEsConsultaArticulos = sql.contains(QStringLiteral("articulos"), Qt::CaseInsensitive); },
            [&] {
                // New collections at each load drop what an earlier pass gathered. A caller should
                // therefore read Valores after the window closes and not hold on to a pointer
                // taken before the load.
                Valores = vb::Collection::New();
                Cantidades = vb::Collection::New();
            },
            [&] {
                mLista->Clear();
                QFont fuente = mVista->font();
                fuente.setBold(true);
                fuente.setPointSize(10);
                mVista->setFont(fuente);
            },
        },
        TrapCarga);
    if (vb::Trim(sql).isEmpty()) {
        // The option lists fill the list themselves; the columns of an earlier load stay.
        lote.reset();
        util.PreparaFormulario(this, 0);
        return;
    }
    vb::RunTrapped(
        {
            [&] { sql += QStringLiteral(" "); },
            [&] { mTablaConsulta = TablaDeConsulta(sql); },
            [&] {
                // Kept from the first load alone, so a narrowed statement does not overwrite it
                // and CmdNueva_Click can return to the full list.
                if (mSqlInicial.isEmpty()) mSqlInicial = sql;
                // ConsultaFiltrada builds on this text when the statement has neither ORDER BY nor
                // GROUP BY to cut.
                mSqlBase = sql;
            },
            [&] {
                // Encolumnar and Leer share this recordset. It is forward-only, so the rows can be
                // read once, from first to last. The statement is passed as a copy, leaving sql
                // intact whatever the call does with its argument.
                mRs = std::make_unique<ado::Recordset>();
                QString sentencia = sql;
                ModGlobal::gDB.Get().AbrirRecordset(sentencia, *mRs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                                              true);
                abierta = mRs->State() == ado::adStateOpen;
            },
            [&] {
                mLista->SetCheckBoxes(CheckBoxes);
                mTodos->setVisible(CheckBoxes);
            },
            // A query that failed to open was already reported: no further message for it.
            [&] {
                // Columns come before rows because Leer limits the cells of a row to the columns
                // that exist.
                if (abierta) Encolumnar();
            },
            [&] {
                if (abierta) Leer(1, 0);
            },
            [&] {
                if (OrdenarPorLwv) mLista->SetSorted(true);
            },
            [&] { lote.reset(); },
            [&] {
                // Placed after Leer because a search for this text can find only rows that are
                // already in the list.
                if (!vb::Trim(FiltroInicial).isEmpty()) CreaCaja(0)->SetText(FiltroInicial);
            },
            [&] {
                if (mRs) ModGlobal::gDB.Get().CierraRecordset(*mRs);
                mRs.reset();
            },
            [&] { LeeAnchoColumnas(); },
            [&] { CalcularAncho(); },
            [&] { util.PreparaFormulario(this, 0); },
        },
        TrapCarga);
    // After a complete load the recordset is already gone and this does nothing; it releases the
    // one left behind when the steps were cut short.
    if (mRs) {
        ModGlobal::gDB.Get().CierraRecordset(*mRs);
        mRs.reset();
    }
}

// Makes one column, and the search box above it, for each field shown, taking the widths from the
// field definitions. The box number is the field's 0-based position, and its DataField is what
// ConsultaFiltrada later filters by. Errors are shown to the operator here and do not reach the
// trap routine of Form_Load.
void Lib_FrmCons3::Encolumnar() {
    if (!mRs) return;
    ado::Recordset& rs = *mRs;
    try {
        mLista->ClearColumns();
        // The value "@10" in ValoresDefault acts as a switch: it widens the columns of queries
        // other than article ones by ten characters.
        const bool anchoExtra = MismoTexto(ValoresDefault, QStringLiteral("@10"));
        const bool esArticulo = sql.contains(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive) ||
                                sql.contains(QStringLiteral("STK_MA_ARTICULOS"), Qt::CaseInsensitive);
        const QFontMetrics medida(font());
        for (int b = 0; b < rs.FieldCount(); ++b) {
            const ado::Field& campo = rs.Fields(b);
            if (mConImagen && mEsConsultaArticulos && MismoTexto(campo.Name, QStringLiteral("RutaImagen"))) continue;
            long w = campo.DefinedSize;
            // Currency and numeric fields get a fixed 12 characters instead of their defined size.
            if (campo.Type == ado::adCurrency || campo.Type == ado::adNumeric) w = 12;
            ui::ComboBox* caja = CreaCaja(b);
            caja->SetDataField(campo.Name);
            caja->setVisible(true);
            // The limit comes before the extra ten are added, so a 200-character field ends at 60,
            // or at 70 with the "@10" switch.
            if (w >= 60) w = 60;
            QString encabezado = campo.Name;
            if (esArticulo) {
                // Price columns show the configured class names. The box's DataField was set above
                // to the real field name, so filtering by price still works.
                for (int k = 1; k <= 8; ++k)
                    if (MismoTexto(campo.Name, QStringLiteral("PRECIO%1").arg(k)))
                        encabezado = ModGlobal::Cfg(QStringLiteral("NOM_PCLASE%1").arg(k));
            } else if (anchoExtra) {
                w += 10;
            }
            // The width is that of a run of w letters X in the window's font, converted to twips,
            // the unit the list uses. A field reporting a negative size is measured as an empty
            // text.
            const int pixeles = medida.horizontalAdvance(QString(static_cast<int>(std::max(0L, w)), u'X'));
            mLista->AddColumn(encabezado, ui::PixelsToTwipsX(pixeles, this));
        }
    } catch (const vb::VbError& e) {
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbOKOnly, QCoreApplication::applicationName());
    }
}

// Gives the row's colour as text, chosen by the level NivelStock finds for the reorder point and
// the stock. A query without both fields gives an empty text, which Leer takes as no colour.
QString Lib_FrmCons3::ColorDeFila(ado::Recordset& rs) const {
    if (!rs.HasField(QStringLiteral("PUNTOPEDIDO")) || !rs.HasField(QStringLiteral("Stock"))) return QString();
    const UtilTexto util;
    const double p = vb::Val(util.TextoCampo(rs.Fields(QStringLiteral("PUNTOPEDIDO")).Value));
    const double s = vb::Val(util.TextoCampo(rs.Fields(QStringLiteral("Stock")).Value));
    switch (NivelStock(p, s)) {
    case 1: return util.TextoCampo(StkNivel1);
    case 2: return util.TextoCampo(StkNivel2);
    case 3: return util.TextoCampo(StkNivel3);
    default: return util.TextoCampo(StkNivel4);
    }
}

// Turns the remaining rows of mRs into list items, gathers them and hands them over together. It
// expects the columns to be in place. A row that fails is skipped, read again or made the end of
// the reading, depending on the error and the operator's answer.
void Lib_FrmCons3::Leer(long Cdesde, int Cuantas) {
    if (!mRs || mRs->State() != ado::adStateOpen) return;
    ado::Recordset& rs = *mRs;
    const UtilTexto util;
    const QString rutaImagenes = vb::Trim(ModGlobal::Cfg(QStringLiteral("RUTAIMAGENES")));
    // A recordset just opened stands on its first row; being at BOF here means it has none.
    if (rs.BOF()) return;
    const bool conFotos = mEsConsultaArticulos && mConImagen;
    const bool colorea = ModGlobal::EsSI(MuestraStock) && mEsConsultaArticulos;
    const int campos = rs.FieldCount();
    const int iArticulo = IndiceCampo(rs, QStringLiteral("IdArticulo"));
    const int iDevuelto = IndiceCampo(rs, vb::Trim(CampoDevuelto));
    // The first field becomes the item's main text, so 5 fields under 5 columns leave 4 sub-items,
    // numbered 1 to 4.
    const int n = std::min(campos - 1, mLista->ColumnCount() - 1);
    // Worked out once per field, which spares a name comparison for each cell of each row.
    std::vector<int> esRutaImagen(static_cast<size_t>(std::max(0, campos)), 0);
    for (int i = 0; i < campos; ++i)
        esRutaImagen[static_cast<size_t>(i)] = conFotos && MismoTexto(vb::Trim(rs.Fields(i).Name), QStringLiteral("RutaImagen"));
    const QString carpetaFotos = errorlog::CarpetaPrograma() + rutaImagenes + QStringLiteral("thumbs") +
                                 mSufijoMiniaturas + QStringLiteral("/");

    std::vector<LookupList::Item> filas;
    while (!rs.EOF_()) {
        try {
            LookupList::Item item;
            QString codigo;
            if (conFotos) {
                codigo = iArticulo >= 0 ? vb::Trim(util.TextoCampo(rs.Fields(iArticulo).Value)) : QString();
                // With pictures on, a row without an article code is left out of the list.
                // MoveNext must come before continue, or the loop would stay on this row for ever.
                if (codigo.isEmpty()) {
                    rs.MoveNext();
                    continue;
                }
                const QString clave = QStringLiteral("ART_") + codigo;
                QString archivo = carpetaFotos + codigo + QStringLiteral(".bmp");
                // The configured folder may be written with backslashes; the whole path is brought
                // to forward slashes, which Qt accepts on all platforms.
                archivo.replace(u'\\', u'/');
                // A picture already held under its key is not loaded again. For code A10 the key
                // is ART_A10 and the file A10.bmp.
                if (ModGlobal::ExisteArchivo(archivo) && !existeEnImage(clave)) {
                    QPixmap foto(archivo);
                    // A file that cannot be read as an image gives a null pixmap and is not
                    // stored, so its row appears without an icon.
                    if (!foto.isNull()) mImagenes.insert(clave.toUpper(), foto);
                }
                if (existeEnImage(clave)) item.Icon = clave;
            }
            const QString color = mEsConsultaArticulos ? ColorDeFila(rs) : QString();
            item.Text = vb::Trim(util.TextoCampo(rs.Fields(0).Value));
            // Initial marks need the returned field in the query: iDevuelto is -1 when
            // CampoDevuelto matches no field, and then no row starts ticked. Null values are
            // passed over below.
            if (CheckBoxes && iDevuelto >= 0 && !ValoresDefault.isEmpty()) {
                const vb::Variant valor = rs.Fields(iDevuelto).Value;
                if (!vb::IsNull(valor) && ValoresDefault.contains(vb::Trim(util.TextoCampo(valor)), Qt::CaseInsensitive))
                    item.Checked = true;
            }
            for (int i = 1; i <= n; ++i) {
                if (esRutaImagen[static_cast<size_t>(i)]) {
                    item.SubItems.append(QString());
                    continue;
                }
                item.SubItems.append(util.Rellena(util.TextoCampo(rs.Fields(i).Value)));
                if (colorea && !vb::Trim(color).isEmpty()) {
                    item.Bold = true;
                    // The colour travels as text and becomes a number here; it applies to the
                    // whole item, not to one cell.
                    item.ForeColor = static_cast<long>(vb::Val(color));
                }
            }
            filas.push_back(std::move(item));
            rs.MoveNext();
        } catch (const vb::VbError& e) {
            // These errors drop the current row without asking the operator, and reading goes on
            // with the next.
            if (e.Number == 35613 || e.Number == 35617 || e.Number == ado::adErrItemNotFound) {
                rs.MoveNext();
                continue;
            }
            const int respuesta = ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("FORM_LOAD"));
            // Retry continues without MoveNext, so the same row is read again from the start; the
            // half-built item was local to the try block and is gone. Ignore moves on to the next
            // row.
            if (respuesta == ui::vbRetry) continue;
            if (respuesta == ui::vbIgnore) {
                rs.MoveNext();
                continue;
            }
            // Ends the reading but not the method: the rows gathered so far are still added below.
            break;
        }
    }
    mLista->AddMany(std::move(filas));
    (void)Cdesde;
    (void)Cuantas;
}

// Keys are raised to upper case here and when Leer inserts them, so "art_a10" and "ART_A10" are
// the same picture.
bool Lib_FrmCons3::existeEnImage(const QString& clave) const { return mImagenes.contains(clave.toUpper()); }

// Sets each search box over its column: box i - 1 belongs to column i. It has to run again
// whenever widths or positions change.
void Lib_FrmCons3::UbicaCajas() {
    const int margen = ui::TwipsToPixelsX(50, this);
    for (int i = 1; i <= mLista->ColumnCount(); ++i) {
        ui::ComboBox* caja = CmbSearch(i - 1);
        if (!caja) continue;
        // The column position is relative to the viewport and turns negative when scrolled off to
        // the left, so the box moves with its column; the list's own offset and frame are added to
        // reach the outer coordinates.
        const int x = mVista->x() + mVista->frameWidth() + mVista->columnViewportPosition(i);
        const int ancho = ui::TwipsToPixelsX(mLista->ColumnWidth(i), this) - margen;
        // At 96 dots per inch a pixel is 15 twips, so a column of 1500 twips gives 100 pixels less
        // a margin of 3. Very narrow or hidden columns keep a box of 8 pixels, not a negative
        // width.
        caja->setGeometry(x, 0, std::max(ancho, 8), caja->height());
    }
}

// Fits the window to the sum of its columns plus the mark column when there is one. It must follow
// LeeAnchoColumnas, whose saved widths replace those Encolumnar gave.
void Lib_FrmCons3::CalcularAncho() {
    double total = 0;
    for (int i = 1; i <= mLista->ColumnCount(); ++i) total += mLista->ColumnWidth(i);
    const double marca = mLista->CheckBoxes() ? LookupList::kAnchoMarca : 0;
    mPicFields->setMinimumWidth(ui::TwipsToPixelsX(std::nearbyint(total + marca) + 360, this));
    mAnchoCalculado = AnchoVentana(total + marca, AnchoPantallaTwips());
    resize(ui::TwipsToPixelsX(mAnchoCalculado, this), height());
    bool maximizar = false;
    if (mConImagen && mEsConsultaArticulos && ModGlobal::CfgEsSI(QStringLiteral("ConsultaArtPCompleta")))
        maximizar = true;
    else if (EsProgramaArticulos() && mConImagen)
        maximizar = ModGlobal::CfgEsSI(ModGlobal::gUsuarioLogeado + QStringLiteral("_ConsultaArticuloConImagenAUX"));
    // The normal state is set explicitly too, so a reload brings back a window maximised by an
    // earlier load.
    setWindowState(maximizar ? Qt::WindowMaximized : Qt::WindowNoState);
    // Called directly because Qt sends no resize event when the size stays the same, and the boxes
    // must still follow the new columns.
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize() {
    // A resize can arrive before the controls exist; there is nothing to arrange then.
    if (!mFrame1) return;
    // Without Nueva Busqueda the cancel button takes its place on the right.
    if (auto* fila = qobject_cast<QHBoxLayout*>(mFrame1->layout())) fila->setStretch(3, mNueva->isHidden() ? 0 : 1);
    UbicaCajas();
}

void Lib_FrmCons3::Form_Unload() {
    if (mDescargado) return;
    // Set before the work, so a second call does nothing, even if saving the widths failed the
    // first time. Form_Load clears it again.
    mDescargado = true;
    UsarUDBC = false;
    try {
        // Writes nothing unless GrabarCfg is set. If it fails, the operator is told and the list
        // is left uncleared, as the error skips the next line.
        GrabaAnchoColumnas();
        mLista->Clear();
    } catch (const vb::VbError& e) {
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
}
