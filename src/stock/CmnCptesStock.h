// The serial, lot and position procedures of the voucher grid services that the stock library
// owns: the pipe lists of a line (column 21 lots, column 22 serials or the lots' quantities) and
// the launchers of the two lot dialogs. ClsCmnCptes offers them under the same names.
//
// A pipe list is one text of items between "|": "|S-1|S-2|". Inside a lot taken from stock the
// character U+00FF separates the lot number from the serial ("|L-77ÿ|L-78ÿS-5|"); a position item
// is position, "*", quantity ("|A-01*5|").
#pragma once
#include <optional>
#include <QString>
#include <QStringList>

namespace ui {
class GridModel;
}
namespace grillas {
class Grilla;
}

namespace CmnCptesStock {

// The character that ends the lot number inside a lot item taken from stock.
inline constexpr QChar kSeparadorSerie{0x00FF};

// The distinct items (letter case and blanks ignored; empty ones left out), each after one blank.
// Only items closed by "|" are read; a text without "|" gives the empty text.
QString StrSerieLote(const QString& Serie_Lote);
// The items, each without its blanks, followed by one empty element: "|A|B|" gives A, B, "";
// a bare text is one item; a missing closing "|" closes the last one.
void DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo);
// A position list ("|A-01*5|") split into positions and quantities, and its parallel lot list
// into lots, each array followed by its empty element. Items without a closing "|" are not read;
// an item without "*" is all position, with an empty quantity.
void DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                    QStringList& ArrPosiciones, QStringList& ArrCantidades, QStringList& ArrLote);
// The number of entries of a line: with serials the serials count (lots ignored), otherwise the
// lots; SinConsolidar counts every item, else the distinct non-empty serial|lot pairs.
int Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar);
// The lot of the first quantity above zero (the empty text when none); U+00FF is removed from
// both caller texts first.
QString ExtraeSerieLoteConValor(QString& Serie, QString& Lote);
// Item number QuePosicion (from 1), unchanged with its blanks; the empty text when there is none.
QString ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion);
// The number of items (0 for the empty text).
int Cantidad_Series_Lotes(const QString& Pipes);
// The closed list with every item ended by U+00FF: "|L-77|" gives "|L-77ÿ|"; "" gives "|".
QString InsertaCHR255(const QString& iPipe);
// The number (from 1) of the first item equal to the value (letter case and blanks ignored);
// the number of items plus 1 when none is, 0 for a text without "|".
int Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote);

}  // namespace CmnCptesStock

namespace CmnCptesStock {

// The new serials or lots of an incoming line (entry mode of FrmCargaLotesySeries); Cantidad 0
// gives two empty lists without a dialog; a cancelled dialog gives back SerieAnt and LoteAnt.
void PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt, const QString& LoteAnt,
                   QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote, bool Talle);
// The lots and serials in stock an outgoing line takes and how many of each (stock mode): an
// empty Deposito becomes the setting "DepositoDefault"; the dialog starts from the line's lists,
// discounts what the other lines of the article take and, unseen (MostrarForm false), accepts its
// own spread. Cancel, or a shortfall unseen, keeps the line's lists and quantity.
void PideSerieLote_Salidas(ui::GridModel& Grilla, const QString& Articulo, const QString& Descripcion,
                           double& Cantidad, const QString& SeriesLoteAnt, const QString& CantidadANT,
                           QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie, bool Talle,
                           QString& Deposito, bool MostrarForm);
// The positions and lots of a line (FrmLoteyPosicion); Cantidad 0 gives two empty lists without a
// dialog; a cancelled dialog gives back PosicionAnt and LoteAnt.
void PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad, const QString& Deposito,
                      const QString& PosicionAnt, const QString& LoteAnt, QString& PosicionNVO, QString& LoteNvo,
                      bool Posicion, bool Lote);
// Columns 21 and 22 of every line of the article (letter case ignored) joined into one list each.
void CuentaLotesEnGrilla(ui::GridModel& Grilla, const QString& Articulo, QString& LotesEnGrid,
                         QString& CantidadesEnGrid);

}  // namespace CmnCptesStock

#include "platform/vb/Currency.h"
#include <cstdint>

namespace CmnCptesStock {

// What the voucher class keeps that the stock posting and the stock-cost entry read: the general
// VAT rate, the description length of a stock row, whether stock moves book an entry, and whether
// the voucher being saved is a debit to a supplier.
struct EstadoCptes {
    double gAlicIVA = 0;
    int16_t gLenDesc = 100;
    bool gAsientosXStock = false;
    bool DebitoProveedor = false;
};

// The entry number the stock-cost entry took last, with the month, period and register type it
// was taken for: the next entry of a batch follows it only while those three still match.
struct NroAsientoStock {
    int32_t mNroAsientoStock = 0;
    int32_t Mes = 0;
    int32_t Periodo = 0;
    QString TipoReg;
};

// The stock sign of a voucher type (LibroIVA false: +1 in, -1 out) or its VAT-book sign (true),
// from V_TA_CPTE; 0 with a message when the type does not exist.
// `sistemaLeido`, when given, gets the type row's SISTEMA (untouched when the type has no row).
int ObtieneSignoComprobante(const QString& TC, bool LibroIVA, bool DebitoProveedor,
                            std::optional<QString>* sistemaLeido = nullptr);
// The next automatic lot number: the highest right-aligned numeric lot or lot taken by a save, plus
// one ("1" when none).
QString ObtieneLoteAutomatico();
// Whether stock rows of type "spnl" name the voucher as their origin.
bool TieneSPNL(const QString& Tcp, const QString& IdCptep);

// One stock posting of a voucher grid. The deposit, destination, motive and origin fields come
// back as the SQL literals the rows used; SqlTemp collects the statements (GeneraSentenciaSQL:
// each appended after a carriage return, for the caller's batch; otherwise each row runs at once
// with its own entry); HayError true means the caller must not save.
struct DatosActualizaStock {
    QString TC;
    QString SucNroLetra;
    QString IdComplemento = QStringLiteral("0");
    QString fecha;
    QString IdDeposito;
    QString IdDepositoDestino;
    QString IdMotivoStock;
    QString TcOrigen;
    QString ComprobanteOrigen;
    bool EsTransferencia = false;
    QString Cuenta;
    bool GeneraSentenciaSQL = true;
    QString SqlTemp;
    bool HayError = false;
    QString IdTecnico = QStringLiteral("Null");
    QString LoteFijo;
    QString Aduana;
    QString LoteOrigen;
    int16_t SignoRemota = 0;
    bool MuestraCartel = false;
    QString IdVendedor;
    float SecuenciaFija = 0;
    QString ArtMoneda;
    vb::Currency ArtCotizacion;
};

// The statements (GeneraSentenciaSQL) or the immediate rows of a voucher's stock movements, the
// production discharge of its articles' inputs (its "PE" header and deposit rows with them) and
// its stock-cost entry. See ClsCmnCptes.
void ActualizaStock(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& MSFlexGrid2,
                    DatosActualizaStock& datos);

// The deposit rows of STK_SALDOS_DEPOSITO that the movements of one stock voucher lack, so that
// the articles' stock view lists every deposit they moved in (it takes its stock from the
// movements).
QString FilasDeDeposito(const QString& tc, const QString& clave);

// One stock-cost entry. Kind 99 (the sale's cost) turns TC, Suc, Nro and Letra into the "CMV"
// key it takes; EsDebito comes back as the side of the first line and Secuencia as the next free
// line number.
struct DatosAsientoStock {
    QString eMotivoStock;
    QString TC;
    QString Suc;
    QString Nro;
    QString Letra;
    QString fecha;
    bool EsDebito = true;
    int16_t TipoMov = 0;
    int32_t SoloRegistro = 0;
    int16_t Secuencia = 1;
    // Out: kind 99 found an entry already stored under the cost voucher's new number, which
    // another station took meanwhile; no entry is made and no box is shown.
    bool NumeroTomado = false;
};

// The statements of the stock-cost entry of the grid's lines (empty when no entry is made).
QString GeneraAsientoStock(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& grid,
                           DatosAsientoStock& datos);
// The same of a voucher's own article lines as the save's snapshot holds them.
QString GeneraAsientoStock(const EstadoCptes& estado, NroAsientoStock& nro, const grillas::Grilla& lineas,
                           DatosAsientoStock& datos);

}  // namespace CmnCptesStock
