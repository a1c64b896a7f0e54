// The lookup window after loading: positioning while typing, the F5 narrowing query, the keys of
// the boxes and the list, sorting, marks and quantities, the buttons and the shortage report.
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ArticulosSimilares.h"
#include "lookup/Lib_FrmCons3.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include <QPushButton>

using ModGlobal::Apostrofos;

namespace {

// The byte order is blue, green, red from the high end, so 0x00FFFF00 is full blue plus full green
// without red, and the 0x00FFFFFF below is white.
constexpr long kCajaConFoco = 0x00FFFF00;   // BGR cyan
constexpr long kCajaSinFoco = 0x00FFFFFF;

// Answer of the error routine of a handler as a trap answer.
int TrapRutina(const vb::VbError& e, const QString& rutina) {
    // An answer other than retry or ignore falls through to the abort at the end, so an unexpected
    // reply ends the handler instead of repeating it.
    const int respuesta = ModGlobal::ProcesaError(e, std::nullopt, rutina);
    if (respuesta == ui::vbRetry) return vb::TrapRetry;
    if (respuesta == ui::vbIgnore) return vb::TrapIgnore;
    return vb::TrapAbort;
}

}  // namespace

// Gives the 1-based column whose header matches, the leftmost among equal headers, or 0 when none
// does. It goes by the header on view: Encolumnar replaces PRECIO1 to PRECIO8 of an article query
// with configured texts, so those columns are found here by the configured text and not by the
// field name.
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QString buscada = vb::Trim(Columna);
    for (int c = 1; c <= mLista->ColumnCount(); ++c)
        if (MismoTexto(vb::Trim(mLista->Header(c)), buscada)) return c;
    return 0;
}

// Finds the first row, from the top, whose cell begins with the text, and returns its 1-based
// number, or 0 when there is none or the list is empty. An empty text begins any cell, so it gives
// row 1 of a list that has rows.
long Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) const {
    const QString valor = vb::Trim(QueValor);
    // Boxes count from 0 and columns from 1: box 2 searches column 3. A negative box number falls
    // back to the first column.
    const int columna = Clave <= 0 ? 1 : Clave + 1;
    for (int i = 1; i <= mLista->Count(); ++i) {
        const QString celda = vb::Trim(mLista->Cell(i, columna));
        // Cutting the cell to the length of the text makes this a prefix test: "mar" finds
        // "MARTILLO", while a cell shorter than the text stays whole and cannot match.
        if (celda.left(valor.size()).compare(valor, Qt::CaseInsensitive) == 0) return i;
    }
    return 0;
}

// An unknown column gives an empty text, just as an empty cell does, so callers cannot tell the
// two cases apart and must check IndiceColumna if the difference matters.
QString Lib_FrmCons3::CeldaDeColumna(int item, const QString& columna) const {
    const int c = IndiceColumna(columna);
    return c == 0 ? QString() : mLista->Cell(item, c);
}

// Puts a LIKE condition between the body and the tail of the current statement. With "select a, b
// from t order by a", box field b and text "mar", the body is "select a, b from t", the tail
// "order by a", and the condition between them reads where b like 'mar%'. When there is no tail to
// cut, mSqlBase must already hold the whole statement, which Form_Load sees to. `texto` may come
// back changed.
QString Lib_FrmCons3::ConsultaFiltrada(int indice, QString& texto) {
    mSqlOrden.clear();
    const int orden = sql.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    if (orden >= 0) {
        mSqlOrden = sql.mid(orden);
        mSqlBase = sql.left(orden);
    }
    // Tested after ORDER BY because GROUP BY stands before it in a statement: the tail cut here
    // runs to the end and takes ORDER BY along, replacing the shorter cut made above.
    const int grupo = sql.indexOf(QStringLiteral("group by"), 0, Qt::CaseInsensitive);
    if (grupo >= 0 && !vb::Trim(sql.mid(grupo)).isEmpty()) {
        mSqlOrden = sql.mid(grupo);
        mSqlBase = sql.left(grupo);
    }
    // A body that already writes one of these table names before its columns gets the same prefix
    // on the filter column, so a field present in several joined tables is not ambiguous. If both
    // names appear, v_ma_articulos wins because it is tested last.
    QString calificador;
    if (mSqlBase.contains(QStringLiteral("stk_ma_articulos."), Qt::CaseInsensitive))
        calificador = QStringLiteral("stk_ma_articulos.");
    if (mSqlBase.contains(QStringLiteral("v_ma_articulos."), Qt::CaseInsensitive))
        calificador = QStringLiteral("v_ma_articulos.");
    // The first narrowing of a statement without conditions adds "where"; the next one finds that
    // word in sql and adds "and", so successive searches pile up.
    const QString union_ = sql.contains(QStringLiteral("where"), Qt::CaseInsensitive) ? QStringLiteral(" and ")
                                                                                     : QStringLiteral(" where ");
    // DataField is the query's own field name as Encolumnar stored it, which still fits the
    // statement when the header shows a different text.
    const ui::ComboBox* caja = CmbSearch(indice);
    const QString columna = caja ? caja->DataField() : QString();
    // The operator's wildcards keep their meaning; only apostrophes are doubled.
    if (CfgUsaConsultaLIKE) {
        // Blanks become wildcards in a copy, so the text returned to the box keeps them: "llave
        // 10" searches for '%llave%10%', the words in that order anywhere in the field.
        QString patron = texto;
        patron.replace(u' ', u'%');
        return mSqlBase + union_ + calificador + columna + QStringLiteral(" like '%") + Apostrofos(patron) +
               QStringLiteral("%' ") + mSqlOrden;
    }
    // Here the caller's text itself is changed: "*10" becomes "%10", and after Enter the box shows
    // it in that form. Without a leading wildcard the field must begin with the text.
    texto = UtilTexto().Reemplaza(texto, QStringLiteral("*"), QStringLiteral("%"));
    return mSqlBase + union_ + calificador + columna + QStringLiteral(" like '") + Apostrofos(texto) +
           QStringLiteral("%' ") + mSqlOrden;
}

// Moves the selection to the first row that begins with the typed text, in the column under this
// box. When nothing matches, the selection stays where it was.
void Lib_FrmCons3::CmbSearch_Change(int indice) {
    const ui::ComboBox* caja = CmbSearch(indice);
    if (!caja) return;
    const long k = Busqueda(indice, vb::Trim(caja->Text()));
    if (k != 0) mLista->SetSelected(static_cast<int>(k));
}

void Lib_FrmCons3::CmbSearch_GotFocus(int indice) {
    // ListView1_KeyDown sends characters typed on the list to this box. CmbSearch_LostFocus leaves
    // the number alone, so it is still known once the list has the focus.
    mIndiceBusqueda = indice;
    if (ui::ComboBox* caja = CmbSearch(indice)) ui::ApplyVbColors(caja, kCajaConFoco, -1);
}

void Lib_FrmCons3::CmbSearch_LostFocus(int indice) {
    if (ui::ComboBox* caja = CmbSearch(indice)) ui::ApplyVbColors(caja, kCajaSinFoco, -1);
}

// Handles the keys that act on the whole window from a search box. KeyCode is passed by reference
// and set to 0 for a key used here; other keys leave it untouched, so normal typing goes on.
void Lib_FrmCons3::CmbSearch_KeyDown(int indice, int& KeyCode, int Shift) {
    ui::ComboBox* caja = CmbSearch(indice);
    if (!caja) return;
    // Enter on a text the list is not yet narrowed by narrows it as F5 does, so the operator sees
    // the rows it leaves before taking one; Enter on the text the list already stands for (or on
    // an untouched box) presses Aceptar and takes the highlighted row.
    if (KeyCode == ui::vbKeyF5 || KeyCode == ui::vbKeyReturn) {
        const bool enter = KeyCode == ui::vbKeyReturn;
        KeyCode = 0;
        // mSqlInicial stays empty until Form_Load has run with a query, so here F5 does nothing
        // and Enter merely moves the focus.
        if (vb::Trim(mSqlInicial).isEmpty()) {
            // An option list has no query to narrow: Enter goes on to the list.
            if (enter) mVista->setFocus();
            return;
        }
        // A box never searched has an empty remembered text, so Enter on it while blank accepts
        // the row at once. F5 skips this test and queries again even for the same text.
        if (enter && vb::Trim(caja->Text()) == mTextosBuscados.value(indice)) {
            CmdAceptar_Click();
            return;
        }
        // Taken before the box is emptied, and kept in a variable because ConsultaFiltrada may
        // rewrite it.
        QString texto = caja->Text();
        const QString nueva = ConsultaFiltrada(indice, texto);
        caja->SetText(QString());
        // Form_Load reads its statement from sql, so the narrowed one replaces it and becomes the
        // start of the next narrowing. The first statement survives in mSqlInicial, from which
        // CmdNueva_Click restores it.
        sql = nueva;
        mSqlBase = nueva;
        Form_Load();
        // The text stays in the box after Enter: the narrowed list is positioned on the row the
        // operator saw highlighted while typing.
        if (enter) caja->SetText(texto);
        // Read back from the box and not from `texto`: after F5 the box is blank, or box 0 holds
        // the FiltroInicial that Form_Load put there. Whatever it shows now is what the next Enter
        // is compared with.
        mTextosBuscados[indice] = vb::Trim(caja->Text());
        return;
    }
    // These keys lead from the box into the list. KeyCode is cleared so that the combo box does
    // not also move through its own entries.
    if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown || KeyCode == ui::vbKeyPageUp) {
        int tecla = KeyCode;
        ListView1_KeyDown(tecla, 0);
        KeyCode = 0;
        mVista->setFocus();
    }
    (void)Shift;
}

// Handles keys pressed on the list: marks, acceptance, quantities and typing. Plain characters are
// passed on to the last search box used, so the operator can keep searching without leaving the
// list. The order of the tests matters for the space bar, which toggles a mark when there are
// check boxes and is typed as a blank otherwise.
void Lib_FrmCons3::ListView1_KeyDown(int& KeyCode, int Shift) {
    const int tecla = KeyCode;
    auto escribe = [&](const QString& agregado, bool borra) {
        // mIndiceBusqueda may still be negative if no box has had the focus; the first box is used
        // then.
        ui::ComboBox* caja = CreaCaja(std::max(0, mIndiceBusqueda));
        QString texto = caja->Text();
        if (borra)
            texto.chop(1);
        else
            texto += agregado;
        caja->SetText(texto);
        // With the focus in the box, the characters that follow are typed there directly.
        caja->setFocus();
        KeyCode = 0;
    };
    vb::RunTrapped(
        {[&] {
            if (tecla == ui::vbKeySpace && CheckBoxes) {
                const int i = mLista->Selected();
                if (i > 0) mLista->SetChecked(i, !mLista->Checked(i));
                KeyCode = 0;
            } else if (tecla == ui::vbKeyReturn) {
                KeyCode = 0;
                CmdAceptar_Click();
            } else if (tecla == ui::vbKeyInsert && Shift == ui::vbShiftMask && UsaCantidades) {
                CambiaCantidad(0);
            } else if (tecla == ui::vbKeyInsert && Shift == 0 && UsaCantidades) {
                CambiaCantidad(1);
            } else if (tecla == ui::vbKeyDelete && Shift == 0 && UsaCantidades) {
                CambiaCantidad(-1);
            } else if (tecla >= 47 && tecla <= 93) {
                // Codes 48 to 57 and 65 to 90 equal the characters 0 to 9 and A to Z, so the code
                // serves as the character. Letters arrive as capitals whatever the state of Shift,
                // which Busqueda does not mind since it ignores case.
                escribe(QString(QChar(tecla)), false);
            } else if (tecla >= ui::vbKeyNumpad0 && tecla <= ui::vbKeyNumpad9) {
                // The numeric pad has its own codes, from 96 for 0, so 7 arrives as 103 and is
                // turned back into a digit by its distance from the first.
                escribe(QString(QChar(u'0' + (tecla - ui::vbKeyNumpad0))), false);
            } else if (tecla == ui::vbKeyBack) {
                escribe(QString(), true);
            } else if (tecla == ui::vbKeySpace && !CheckBoxes) {
                escribe(QStringLiteral(" "), false);
            }
        }},
        [](const vb::VbError& e) { return TrapRutina(e, QStringLiteral("ListView1_KeyDown")); });
}

// Changes the quantity of the selected row: 0 asks for it, a positive mode adds one and a negative
// mode takes one off. Nothing happens without a selected row or a column headed **Cantidad**.
void Lib_FrmCons3::CambiaCantidad(int modo) {
    const int i = mLista->Selected();
    const int q = IndiceColumna(QStringLiteral("**Cantidad**"));
    if (i == 0 || q == 0) return;
    const QString actual = mLista->Cell(i, q);
    if (modo == 0) {
        QString respuesta = ui::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                         QStringLiteral("Carga de Datos"), actual);
        // Val reads the number at the start of the reply and gives 0 when there is none, so "12
        // cajas" counts as 12.
        const double valor = vb::Val(respuesta);
        mLista->SetCell(i, q, valor == 0 ? vb::Format(0.0, QStringLiteral("########0.00"))
                                         : vb::Format(valor, QStringLiteral("########0.00")));
        mLista->SetChecked(i, true);
    } else if (modo > 0) {
        mLista->SetCell(i, q, vb::Format(vb::Val(actual) + 1, QStringLiteral("########0.0")));
        mLista->SetChecked(i, true);
    } else {
        const double valor = vb::Val(actual) - 1;
        // The quantity never goes below zero: from 1 or less the row is unticked and set to 0,
        // while from 3 it drops to 2 and the mark stays as it was.
        if (valor <= 0) {
            mLista->SetChecked(i, false);
            mLista->SetCell(i, q, vb::Format(0.0, QStringLiteral("########0.00")));
        } else {
            mLista->SetCell(i, q, vb::Format(valor, QStringLiteral("########0.0")));
        }
    }
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    // Columns count from 1 and sort keys from 0, so column 3 sorts by key 2. The direction flips
    // on each click, also when the click is on a different column from the last.
    mLista->SetSortKey(columna - 1);
    mLista->SetSortDescending(!mLista->SortDescending());
    mLista->SetSorted(true);
}

void Lib_FrmCons3::ListView1_DblClick() { CmdAceptar_Click(); }

void Lib_FrmCons3::ListView1_ItemClick() {
    if (mEsConsultaArticulos) VerificaArticulosSimilares();
}

void Lib_FrmCons3::VerificaArticulosSimilares() {
    // Choosing a similar article closes the window as accepted with that code as the result, in
    // place of the row selected in the list. An empty code leaves the window open.
    ArticulosSimilares::Conecta(*mVistaSimilares, [this](const QString& codigo) {
        ValorDevuelto = codigo;
        if (!codigo.isEmpty()) done(QDialog::Accepted);
    });
    const int i = mLista->Selected();
    const QString codigo = i == 0 ? QString() : CeldaDeColumna(i, QStringLiteral("idarticulo"));
    // The row position is relative to the viewport; adding the viewport's own offset makes it
    // relative to the list widget, which is passed along with it. Without a selection the code is
    // empty and the position 0.
    const int arriba = i == 0 ? 0 : mVista->rowViewportPosition(i) + mVista->viewport()->y();
    const int alto = i == 0 ? 0 : mVista->rowHeight(i);
    ArticulosSimilares::TieneSimilares(*mSimilares, *mVistaSimilares, *mVista, arriba, alto, codigo);
}

// F12 is taken only in an article query; elsewhere KeyCode is left as it came.
void Lib_FrmCons3::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode != ui::vbKeyF12 || !mEsConsultaArticulos) return;
    KeyCode = 0;
    InformaFaltante();
    (void)Shift;
}

void Lib_FrmCons3::InformaFaltante() {
    const int i = mLista->Selected();
    if (i == 0) return;   // the report names a chosen article
    const QString codigo = CeldaDeColumna(i, QStringLiteral("idarticulo"));
    const QString descripcion = CeldaDeColumna(i, QStringLiteral("Descripcion"));
    const int respuesta = ui::MsgBox(QStringLiteral("Desea informar el articulo ") + vb::Trim(codigo) + QStringLiteral(" ") +
                                         vb::Trim(descripcion) + QStringLiteral("\r\ncomo un faltante de stock?"),
                                     ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención!"));
    if (respuesta != ui::vbYes) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Closes one quoted value and opens the next, which is why the statement starts the values
    // with one apostrophe and ends them with another. The values go through Apostrofos first, so
    // "O'Ring" is written 'O''Ring' and does not end the literal early.
    const QString separador = QStringLiteral("','");
    QString sentencia = QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('") +
                        Apostrofos(vb::CStr(vb::Now())) + separador + Apostrofos(UtilTexto().Rellena(codigo, 25)) +
                        separador + Apostrofos(vb::Trim(descripcion)) + separador + Apostrofos(db.gUsuario) +
                        QStringLiteral("')");
    db.EjecutaConsultaSQL(sentencia);
}

void Lib_FrmCons3::CmdAceptar_Click() {
    if (isHidden() && result() != 0) return;   // Enter already accepted through the list
    // Becomes true at the end of a completed path. An error that stops the step leaves it false,
    // and the window then stays open with the list as it was.
    bool listo = false;
    vb::RunTrapped(
        {
            [&] {
                if (CheckBoxes) {
                    // Without a named field the first column supplies the codes. The choice is
                    // stored in the public variable, so the caller can see which column was used.
                    if (CampoDevuelto.isEmpty() && mLista->ColumnCount() > 0) CampoDevuelto = mLista->Header(1);
                    if (!Valores) Valores = vb::Collection::New();
                    for (int i = 1; i <= mLista->Count(); ++i)
                        if (mLista->Checked(i)) Valores->Add(CeldaDeColumna(i, CampoDevuelto));
                    listo = true;
                    return;
                }
                const int i = mLista->Selected();
                // With no row selected the window still closes as accepted, and ValorDevuelto
                // keeps what it held before.
                if (i == 0) {
                    listo = true;
                    return;
                }
                QString ultimo;
                // Valores receives one text per requested field, in the order of CmpsDevueltos; a
                // field that is not a column adds an empty text, so positions still correspond.
                if (CmpsDevueltos) {
                    if (!Valores) Valores = vb::Collection::New();
                    for (const vb::Variant& nombre : *CmpsDevueltos) {
                        ultimo = CeldaDeColumna(i, nombre.toString());
                        Valores->Add(ultimo);
                    }
                }
                // If CampoDevuelto is blank, the last requested field is the result: for
                // IdArticulo and Descripcion, that is the description.
                ValorDevuelto = vb::Trim(CampoDevuelto).isEmpty() ? ultimo : CeldaDeColumna(i, CampoDevuelto);
                listo = true;
            },
        },
        [](const vb::VbError& e) { return TrapRutina(e, QStringLiteral("CmdAceptar_Click")); });
    if (listo) done(QDialog::Accepted);
}

// Empties the results before closing, so a caller reading them after a cancel finds no value and
// null collections. CmpsDevueltos goes too and has to be set again before the window is reused for
// several fields.
void Lib_FrmCons3::CmdCancelar_Click() {
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    done(QDialog::Rejected);
}

void Lib_FrmCons3::CmdNueva_Click() {
    sql = mSqlInicial;
    // Otherwise a text searched before would still count as applied, and Enter on it would accept
    // a row of the full list instead of narrowing.
    mTextosBuscados.clear();
    Form_Load();
    if (ui::ComboBox* caja = CmbSearch(0)) caja->setFocus();
}

// Starts the maintenance program for the table being consulted; a table without a branch below
// goes to the generic program with its name as parameter. Customers and suppliers share one
// program, told apart by "1" and "0". LeeAnchoColumnas may have changed Stk_ma_articulos to
// VT_MA_ARTICULOS by now, which leads to the articles program.
void Lib_FrmCons3::CmdNuevo_Click() {
    const QString tabla = vb::Trim(mTablaConsulta);
    QString programa = QStringLiteral("SHELL:V_TA_TABLAS");
    QString parametro = tabla;
    if (MismoTexto(tabla, QStringLiteral("V_TA_RUBROS")) || MismoTexto(tabla, QStringLiteral("V_TA_UNIDAD"))) {
        // the generic tables program with the table's name
    } else if (MismoTexto(tabla, QStringLiteral("VT_CLIENTES"))) {
        programa = QStringLiteral("SHELL:V_MA_CLIENTES");
        parametro = QStringLiteral("1");
    } else if (MismoTexto(tabla, QStringLiteral("VT_PROVEEDORES"))) {
        programa = QStringLiteral("SHELL:V_MA_CLIENTES");
        parametro = QStringLiteral("0");
    } else if (MismoTexto(tabla, QStringLiteral("V_TA_Tecnicos"))) {
        programa = QStringLiteral("SHELL:V_TA_Tecnicos");
        parametro.clear();
    } else if (MismoTexto(tabla, QStringLiteral("V_TA_VENDEDORES"))) {
        programa = QStringLiteral("SHELL:V_TA_VENDEDORES");
        parametro.clear();
    } else if (MismoTexto(tabla, QStringLiteral("V_MA_ARTICULOS")) || MismoTexto(tabla, QStringLiteral("VT_MA_ARTICULOS"))) {
        programa = QStringLiteral("SHELL:V_MA_ARTICULOS");
        parametro.clear();
    }
    qint64 tarea = 0;
    ModGlobal::MenuExes(programa, parametro, tarea);
}

void Lib_FrmCons3::CmdTodos_Click() {
    // Inverts the marks rather than ticking all rows: with 2 of 5 ticked, the other 3 end up
    // ticked. On an unmarked list it ticks everything.
    for (int i = 1; i <= mLista->Count(); ++i) mLista->SetChecked(i, !mLista->Checked(i));
}
