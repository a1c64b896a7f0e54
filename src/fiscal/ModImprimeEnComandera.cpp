// The kitchen printer's order ticket: the station's record of Comanderas.cfg gives the port (mapped
// through the station INI's [Puertos]) and the printing options; the voucher's article lines and
// "OC" rows give the body. The ticket is sent in Windows-1252, lines ended by CR LF, opened by
// ESC @ (reset) and ESC t 16 (the Windows-1252 character table) and ended by four line feeds and,
// when the record asks, GS V 66 0 (feed and cut).
#include "fiscal/ModImprimeEnComandera.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Format.h"
#include <QStringList>

namespace ModImprimeEnComandera {

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador!!! - 7");
// The whole ticket goes to the port in one Escribe call, and this limit in milliseconds is passed
// with it.
constexpr int kLimiteEscrituraMs = 3000;
// A longer description is cut, not wrapped. The quantity in front and the amount behind come on
// top of these characters.
constexpr int kAnchoDescripcion = 40;

// An option of the record counts as set only for S or s, with blanks around it ignored. An empty
// field or another letter means off.
bool Marcado(const QString& campo) { return campo.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

// The rubro codes of a setting, each filled to four characters; empty means every rubro.
QStringList Rubros(const QString& clave) {
    const UtilTexto util;
    QStringList rubros;
    for (const QString& codigo : ModGlobal::Cfg(clave).split(QLatin1Char(','))) {
        // Empty pieces, as in "1,,2", are dropped, because a single blank entry would make the
        // list non-empty and switch the filter on. The codes are filled by the same Rellena call
        // that Lineas applies to the article's rubro, so both sides compare in one form.
        if (!codigo.trimmed().isEmpty()) rubros << util.Rellena(codigo.trimmed(), 4);
    }
    return rubros;
}

// A null amount prints as zero instead of being left out.
QString Importe(const vb::Variant& valor) {
    return vb::Format(vb::IsNull(valor) ? vb::Currency() : vb::CCur(valor), QStringLiteral("#,##0.00"));
}

// Null counts as 0, so a line with a null CANTIDADPREPARADA keeps its whole quantity to prepare.
double Numero(const vb::Variant& valor) { return vb::IsNull(valor) ? 0.0 : vb::CDbl(valor); }

// Runs a read and hands each row to `fila`; a read that fails (reported by the data layer) gives no rows.
template <typename Fila>
void Lee(QString sql, Fila fila) {
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // The state is tested before EOF_ because a failed open leaves no open recordset to ask. A
    // return inside `fila` skips only that row; the loop goes on to the next.
    for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) fila(rs);
    ModGlobal::gDB->CierraRecordset(rs);
}

// The ticket's text lines for the voucher, as the record's options and the flags ask.
QStringList Lineas(const QString& TC, const QString& IdComprobante, bool Cocina, bool Barra) {
    using ModGlobal::gRegComandera;
    const UtilTexto util;
    // This decides the article amounts, the amounts of the "OC" rows and the total line together.
    const bool conImportes = !Cocina && !Barra;
    // Shared by the two reads of a single view. The article read joins two and writes its own
    // condition with the b. prefix.
    const QString clave = QStringLiteral(" WHERE TC = ") + ModGlobal::LiteralSQL(TC) +
                          QStringLiteral(" AND IdComprobante = ") + ModGlobal::LiteralSQL(IdComprobante);
    QStringList lineas;
    if (Marcado(gRegComandera.ImprimeTexto1)) lineas << util.TextoFijo(gRegComandera.Texto1);
    // With both flags set Cocina wins, here as well as in the choice of the rubro setting and in
    // the quantity.
    if (Cocina) {
        lineas << QStringLiteral("** COCINA **");
    } else if (Barra) {
        lineas << QStringLiteral("** BARRA **");
    } else {
        const QString descripcion = ModGlobal::gDB->DatosTabla(QStringLiteral("VT_TA_CPTE"), TC, QStringLiteral("DESCRIPCION"),
                                                               QStringLiteral("CODIGO"), ado::adBSTR, QString(), true, true);
        // Without a description the bare voucher type serves as the title.
        lineas << (descripcion.isEmpty() ? TC.trimmed() : descripcion);
    }
    if (Marcado(gRegComandera.ImprimeTexto2)) lineas << util.TextoFijo(gRegComandera.Texto2);
    // The first four characters and the next eight are split by a hyphen: 000100001234 prints as
    // 0001-00001234. Characters after the twelfth are not printed.
    lineas << QStringLiteral("Comprobante: ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante.left(4) +
                  QLatin1Char('-') + IdComprobante.mid(4, 8);

    QString nombre, fecha, total;
    bool hayEncabezado = false;
    Lee(QStringLiteral("SELECT Nombre, FechaHora_Grabacion, Fecha, Importe FROM V_MV_CPTE") + clave +
            QStringLiteral(" ORDER BY IdComplemento"),
        [&](ado::Recordset& rs) {
            // Only the row with the lowest IdComplemento supplies the name, date and total; later
            // rows are passed over. If the read gives no row the three texts stay empty and their
            // labels print alone.
            if (hayEncabezado) return;
            hayEncabezado = true;
            nombre = util.TextoCampo(rs.Fields(QStringLiteral("Nombre")).Value).trimmed();
            vb::Variant momento = rs.Fields(QStringLiteral("FechaHora_Grabacion")).Value;
            // The recording time is preferred and the voucher's date is the substitute. With both
            // null the date text stays empty.
            if (vb::IsNull(momento)) momento = rs.Fields(QStringLiteral("Fecha")).Value;
            if (!vb::IsNull(momento)) fecha = vb::Format(vb::CDate(momento), ModGlobal::FmtFechaHora());
            total = Importe(rs.Fields(QStringLiteral("Importe")).Value);
        });
    if (Marcado(gRegComandera.Opcion1)) lineas << QStringLiteral("Fecha: ") + fecha;
    if (Marcado(gRegComandera.Opcion2)) lineas << QStringLiteral("Cliente: ") + nombre;

    // With neither flag this reads the bar's setting, but the list is then not used, since the
    // filter below asks for a flag first.
    const QStringList rubros = Rubros(Cocina ? QStringLiteral("COMANDERA_RUBROS_COCINA")
                                             : QStringLiteral("COMANDERA_RUBROS_BARRA"));
    // The left join keeps voucher lines whose article is not in V_MA_ARTICULOS; an inner join
    // would drop them from the full ticket too.
    Lee(QStringLiteral("SELECT b.Cantidad, b.CANTIDADPREPARADA, b.Descripcion, b.Total, c.IDRUBRO FROM V_MV_CPTEINSUMOS b "
                       "LEFT JOIN V_MA_ARTICULOS c ON b.IDARTICULO = c.IDARTICULO WHERE b.TC = ") +
            ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND b.IdComprobante = ") + ModGlobal::LiteralSQL(IdComprobante) +
            QStringLiteral(" ORDER BY b.IdComplemento, b.Secuencia"),
        [&](ado::Recordset& rs) {
            if ((Cocina || Barra) && !rubros.isEmpty()) {
                const QString rubro = util.TextoCampo(rs.Fields(QStringLiteral("IDRUBRO")).Value).trimmed();
                // Once a list is set, an article without a rubro belongs to neither station and is
                // left out.
                if (rubro.isEmpty() || !rubros.contains(util.Rellena(rubro, 4))) return;
            }
            double cantidad = Numero(rs.Fields(QStringLiteral("Cantidad")).Value);
            if (Cocina) {
                // Only what is still pending goes to the kitchen: 5 ordered with 3 prepared prints
                // 2, and 3 with 3 prepared gives 0 and no line. The bar's ticket keeps the full
                // quantity.
                cantidad -= Numero(rs.Fields(QStringLiteral("CANTIDADPREPARADA")).Value);
                if (cantidad <= 0) return;
            }
            QString linea = vb::Format(cantidad, QString()) + QLatin1Char(' ') +
                            util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed().left(kAnchoDescripcion);
            if (conImportes) linea += QLatin1Char(' ') + Importe(rs.Fields(QStringLiteral("Total")).Value);
            lineas << linea;
        });
    // These rows carry no rubro, so they follow the articles on the kitchen and bar tickets as
    // well, there without their amount.
    Lee(QStringLiteral("SELECT Observacion, Importe FROM V_MV_CPTE_OBSERV") + clave +
            QStringLiteral(" AND Tipo_Obs = 'OC' ORDER BY ID"),
        [&](ado::Recordset& rs) {
            QString linea = util.TextoCampo(rs.Fields(QStringLiteral("Observacion")).Value).trimmed();
            if (conImportes) linea += QLatin1Char(' ') + Importe(rs.Fields(QStringLiteral("Importe")).Value);
            lineas << linea;
        });
    // The total comes from the voucher's header row and is not summed from the lines printed
    // above.
    if (conImportes) lineas << QStringLiteral("Total: ") + total;
    if (Marcado(gRegComandera.ImprimeTexto3)) lineas << util.TextoFijo(gRegComandera.Texto3);
    return lineas;
}

QByteArray Ticket(const QStringList& lineas) {
    // The length is given explicitly: two bytes for the reset and three for the character table.
    // The reset must come first, as it would undo a table chosen before it.
    QByteArray bytes("\x1b@\x1bt\x10", 5);
    // The text must be in the encoding of the table selected above, or accented letters would
    // print as other characters.
    for (const QString& linea : lineas) bytes += vb::ToCp1252(linea) + "\r\n";
    bytes += "\n\n\n\n";
    // The explicit length keeps the final zero byte; built from the bare literal, the array would
    // end before it and the printer would receive an incomplete command.
    if (Marcado(ModGlobal::gRegComandera.Opcion3)) bytes += QByteArray("\x1dV\x42\x00", 4);
    return bytes;
}

}  // namespace

// LeeConfigComanderas must run before the rest, because the port, Lineas and Ticket all read the
// record it leaves in gRegComandera. The ticket is composed in full before the port is opened, so
// the port is not held during the database reads.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Destino, bool Cocina,
                        bool Barra) {
    const UtilTexto util;
    QString nombre = Destino;
    // "Comandera :Cocina 1" gives the name "Cocina 1"; a text without the prefix is taken as the
    // name itself.
    nombre.remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive);
    nombre = nombre.trimmed();
    bool encontrado = false;
    ModGlobal::LeeConfigComanderas(encontrado, nombre);
    const QString puerto = util.TextoFijo(ModGlobal::gRegComandera.Puerto).trimmed();
    if (!encontrado || puerto.isEmpty()) {
        ui::MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"),
                   ui::vbCritical, kTitulo);
        return;
    }
    const QByteArray ticket = Ticket(Lineas(TC, IdComprobante, Cocina, Barra));
    serie::PuertoSerie serie(serie::AjustesDePuerto(
        puerto, UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Puertos"), puerto)));
    QString motivo;
    bool escrito = serie.Abre(motivo);
    if (escrito) {
        serie.LimpiaErrores();
        escrito = serie.Escribe(ticket, kLimiteEscrituraMs, motivo);
    }
    // The port is closed on success and failure alike, and before the message box, so it is not
    // held while the operator reads.
    serie.Cierra();
    if (!escrito) {
        ui::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + puerto +
                       QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
                   ui::vbCritical, kTitulo);
    }
}

}  // namespace ModImprimeEnComandera
