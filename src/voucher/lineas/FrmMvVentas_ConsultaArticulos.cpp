// The F5 article searches of the voucher window, chosen by the Tag of TBarTipoConsulta: the
// standard search limited by the header's price list, deposit and loan mode; the multiple
// selection, which enters every chosen article as a line through the grid's own editor; and the
// text search that shows each article with its type and prices.
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_Consulta.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "cpte/ColumnasGrillas.h"

namespace A = ColArticulos;

namespace voucher {

// A blank list code gives an empty string, which CondicionConsultaArticulos reads as "no price
// filter". Otherwise the code goes through Rellena with width 4 and is matched together with the
// list type: 'C' for returns to a supplier, 'V' for the rest.
QString CondicionListaArticulos(const QString& IdLista, bool DevolucionProveedores) {
    if (IdLista.trimmed().isEmpty()) return QString();
    return QStringLiteral("v_ma_precios.Idlista = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(IdLista, 4)) +
           QStringLiteral(" and v_ma_precios.TipoLista = ") +
           (DevolucionProveedores ? QStringLiteral("'C'") : QStringLiteral("'V'"));
}

// Collects only the filters that apply and joins them at the end, so a filter left out leaves no
// dangling "and". With loan mode on, no deposit filter and no list, the result is just "ENCOMODATO
// = 1"; with nothing to filter it is an empty string.
QString CondicionConsultaArticulos(bool StockDeposito, const QString& IdDeposito, bool EnComodato,
                                   const QString& CondicionLista) {
    QStringList partes;
    if (StockDeposito) {
        // The brackets are needed because other filters may follow with "and", which binds tighter
        // than OR. Without them the loan and price filters would apply to the last alternative
        // alone. Articles with a blank or NULL deposit stay in the result.
        partes << QStringLiteral("(Deposito = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(IdDeposito, 4)) +
                      QStringLiteral(" OR Deposito = '' OR Deposito IS NULL)");
    }
    if (EnComodato) partes << QStringLiteral("ENCOMODATO = 1");
    if (!CondicionLista.isEmpty()) partes << CondicionLista;
    return partes.join(QStringLiteral(" and "));
}

// Blank text drops the LIKE part and lists every article that is not suspended; otherwise the
// trimmed text may appear anywhere in the description, so "tor" also finds "motor".
QString SentenciaArticulosPorTexto(const QString& Texto) {
    QString condicion;
    if (!Texto.trimmed().isEmpty())
        condicion = QStringLiteral("V_MA_ARTICULOS.DESCRIPCION LIKE ") +
                    ModGlobal::LiteralSQL(QLatin1Char('%') + Texto.trimmed() + QLatin1Char('%')) +
                    QStringLiteral(" AND ");
    // ISNULL goes with the LEFT JOIN: an article without a matching type would otherwise get a
    // NULL description from the concatenation.
    return QStringLiteral("SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.DESCRIPCION + ' - ' + "
                          "ISNULL(V_TA_TipoArticulo.Descripcion, '') AS DESCRIPCION, V_MA_ARTICULOS.COSTO, "
                          "V_MA_ARTICULOS.PRECIO1, V_MA_ARTICULOS.PRECIO2, V_MA_ARTICULOS.PRECIO3 FROM V_MA_ARTICULOS "
                          "LEFT JOIN V_TA_TipoArticulo ON V_MA_ARTICULOS.IdTipo = V_TA_TipoArticulo.IdTipo WHERE ") +
           condicion + QStringLiteral("V_MA_ARTICULOS.SUSPENDIDO = 0");
}

}  // namespace voucher

// Returns the code chosen in the text or standard search. The multiple selection returns an empty
// string, because its lines are already in the grid by then. Every mode reads mCampoActual without
// testing it, so a box must be current before the call.
QString FrmMvVentas::ConsultaArticulos() {
    ui::TextBox* caja = mCampoActual;
    const QString lista = voucher::CondicionListaArticulos(TextoEncabezado(QStringLiteral("IDLISTA")),
                                                           mDevolucionProveedores);
    QString vista = QStringLiteral("Stk_MA_Articulos");
    // Unticking the deposit box here also keeps the deposit condition out of the standard search
    // below, which reads the box again when it builds its filter.
    if (!ModGlobal::gMostrarStockEnConsultas) {
        ChkStockDeposito->SetValue(0);
        vista = QStringLiteral("V_MA_Articulos");
    }
    // The default is written back to the member, so a blank mode stays "NM" for the next search
    // too. The comparison uses a trimmed, upper-case copy: " mp " still selects the multiple
    // search.
    if (TagTipoConsulta.trimmed().isEmpty()) TagTipoConsulta = QStringLiteral("NM");
    const QString modo = TagTipoConsulta.trimmed().toUpper();
    QString resultado;
    if (modo == QLatin1String("MP")) {
        SeleccionMultipleArticulos(vista);
    } else if (modo == QLatin1String("CT")) {
        // The text is read before the box is emptied; the other way round the search would run
        // without a filter.
        const QString texto = caja->Text().trimmed();
        caja->SetText(QString());
        resultado = Busca(voucher::SentenciaArticulosPorTexto(texto), QStringLiteral("IdArticulo")).trimmed();
    } else {
        QString condicion = voucher::CondicionConsultaArticulos(
            ChkStockDeposito->Value() != 0, TextoEncabezado(QStringLiteral("IDDEPOSITO")), mModoComodato, lista);
        QString texto = caja->Text();
        ModGlobal::SubConsultaLike(vista, texto, resultado, mConsultaPorCodigo, condicion);
        // The box is emptied whether or not an article was chosen; the choice travels back in
        // resultado alone.
        caja->SetText(QString());
    }
    return resultado;
}

void FrmMvVentas::SeleccionMultipleArticulos(QString vista) {
    ui::TextBox* caja = mCampoActual;
    Lib_ClsCons3& consulta = gConsulta();
    // These settings must be in place before SubConsultaLike runs, and the ticked articles are
    // read back from the same object afterwards.
    consulta.Checks = true;
    consulta.UsaCantidades = true;
    consulta.CampoDevuelto = QStringLiteral("IDARTICULO");
    QString texto = caja->Text(), elegido;
    ModGlobal::SubConsultaLike(vista, texto, elegido, false, QString());
    caja->SetText(QString());
    const vb::CollectionPtr valores = consulta.Valores;
    // The flag is up only while the loop enters lines. A null collection skips the loop, yet the
    // flag is still lowered and the box emptied.
    mCargaMultiple = true;
    if (valores) {
        // Each article goes in through the article grid's own editor, as if typed, with the
        // quantity its code proposes; a refused one stays in its row for the operator.
        const UtilTexto util;
        // The collection counts from 1, hence the bounds: three ticked articles are items 1, 2 and
        // 3.
        for (int i = 1; i <= valores->Count(); ++i) EntraLineaArticulo(util.TextoCampo(valores->Item(i)), QString());
    }
    mCargaMultiple = false;
    caja->SetText(QString());
}

// Which search runs depends on the Tag of the current box, compared without regard to case. With
// no current box the tag is empty and nothing happens.
void FrmMvVentas::ConsultaMarca() {
    const UtilTexto util;
    int enter = ui::vbKeyReturn;
    const QString tag = mCampoActual ? mCampoActual->Tag().trimmed() : QString();
    if (tag.compare(QLatin1String("Marca"), Qt::CaseInsensitive) == 0) {
        // The brands are the article types; the choice (empty too) goes through the box's Enter.
        TxtMarca_Nombre->SetText(Busca(QStringLiteral("SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY "
                                                      "DESCRIPCION"),
                                       QStringLiteral("DESCRIPCION")));
        TxtMarca_Nombre_KeyDown(enter, 0);
        return;
    }
    if (tag.compare(QLatin1String("ArticuloMarca"), Qt::CaseInsensitive) != 0) return;
    // The articles of the brand typed, with their stock, whatever the stock setting says.
    QString vista = QStringLiteral("Stk_MA_Articulos");
    QString texto = TxtMarca_CodArtProv->Text(), elegido;
    ModGlobal::SubConsultaLike(vista, texto, elegido, mConsultaPorCodigo,
                               QStringLiteral("DescMarca = ") + ModGlobal::LiteralSQL(TxtMarca_Nombre->Text()));
    // The article's code comes from the search object's ValorDevuelto, not from elegido. A blank
    // one means no choice, and the boxes keep their text.
    QString codigo = util.TextoCampo(gConsulta().ValorDevuelto);
    if (codigo.trimmed().isEmpty()) return;
    ado::RecordsetPtr rs;
    bool porCodigoBarra = false;
    QString descripcion, udBase, lote;
    double cantidad = 0;
    vb::Currency importe;
    int controlUNegocio = 0;
    // Both the result and the recordset are tested before any field is read. The remaining output
    // variables only fill the argument list.
    if (ModGlobal::BuscaArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), udBase, QString(), cantidad,
                                 importe, lote, FNTC(), controlUNegocio) &&
        rs) {
        TxtMarca_CodArtProv->SetText(util.TextoCampo(rs->Fields(QStringLiteral("codigoArtProveedor")).Value));
        LblDescArticulo->SetCaption(util.TextoCampo(rs->Fields(QStringLiteral("Descripcion")).Value));
    }
    // Enter is sent even when the lookup found nothing, so the handler then works with the text
    // already in the box.
    TxtMarca_CodArtProv_KeyDown(enter, 0);
}
