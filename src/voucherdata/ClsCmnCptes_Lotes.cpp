// The lists, lots and serials of a line, which the stock library keeps, and the loader of a
// stored voucher's lines into the grids.
#include "voucherdata/ClsCmnCptes.h"
#include "stock/CmnCptesStock.h"
#include <QStringList>

// Hands the lot, serial and position work of a voucher line to the functions of CmnCptesStock, so
// that callers deal only with the voucher class. The wrappers check nothing and keep no state of
// their own: arguments pass straight through, and results come back as the return value or in the
// non-const reference parameters. Lists of lots and serials travel packed in single strings, and
// splitting, counting and searching them is left to the library. A change to their format or
// limits therefore belongs there.
QString ClsCmnCptes::StrSerieLote(const QString& Serie_Lote) { return CmnCptesStock::StrSerieLote(Serie_Lote); }

void ClsCmnCptes::DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo) {
    CmnCptesStock::DescomponeSerieLote(Serie_Lote, arreglo);
}

// The two packed strings are inputs only; the pieces come back in the three lists, which the
// caller must own.
void ClsCmnCptes::DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                                 QStringList& ArrPosiciones, QStringList& ArrCantidades,
                                                 QStringList& ArrLote) {
    CmnCptesStock::DescomponePosicionCantidadLote(Posicion_Lote, PIPELotes, ArrPosiciones, ArrCantidades, ArrLote);
}

int32_t ClsCmnCptes::Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar) {
    return CmnCptesStock::Cuenta_Series_Lotes(PipeSeries, PIPELotes, SinConsolidar);
}

// Both arguments are non-const references, so a caller that needs its original serial and lot
// should pass copies.
QString ClsCmnCptes::ExtraeSerieLoteConValor(QString& Serie, QString& Lote) {
    return CmnCptesStock::ExtraeSerieLoteConValor(Serie, Lote);
}

QString ClsCmnCptes::ExtraeSerieLote(const QString& Serie_Lote, int32_t QuePosicion) {
    return CmnCptesStock::ExtraeSerieLote(Serie_Lote, QuePosicion);
}

int32_t ClsCmnCptes::Cantidad_Series_Lotes(const QString& Pipes) { return CmnCptesStock::Cantidad_Series_Lotes(Pipes); }

QString ClsCmnCptes::InsertaCHR255(const QString& iPipe) { return CmnCptesStock::InsertaCHR255(iPipe); }

int32_t ClsCmnCptes::Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) {
    return CmnCptesStock::Busca_Lotes_Series(PipeSeriesLotes, QueSerieLote);
}

// The previous serial and lot are read-only and the answer goes to SerieNvo and LoteNvo. The flags
// run Serie, Lote, Talle here, but Lote, Serie, Talle in PideSerieLote_Salidas; as all are bool, a
// swapped pair still compiles.
void ClsCmnCptes::PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                                const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote,
                                bool Talle) {
    CmnCptesStock::PideSerieLote(Articulo, Cantidad, SerieAnt, LoteAnt, SerieNvo, LoteNvo, Serie, Lote, Talle);
}

void ClsCmnCptes::PideSerieLote_Salidas(ui::GridModel& Grilla, const QString& Articulo, const QString& Descripcion,
                                        double& Cantidad, const QString& SeriesLoteAnt, const QString& CantidadANT,
                                        QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie,
                                        bool Talle, const QString& Deposito, bool MostrarForm) {
    // The library gets a local copy, so whatever it does to its deposit argument ends here and
    // never reaches the caller, whose Deposito is const. Cantidad, by contrast, is the caller's
    // own variable and can come back changed.
    QString deposito = Deposito;
    CmnCptesStock::PideSerieLote_Salidas(Grilla, Articulo, Descripcion, Cantidad, SeriesLoteAnt, CantidadANT,
                                         SeriesLoteNvo, CantidadesNvo, Lote, Serie, Talle, deposito, MostrarForm);
}

void ClsCmnCptes::PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad,
                                   const QString& Deposito, const QString& PosicionAnt, const QString& LoteAnt,
                                   QString& PosicionNVO, QString& LoteNvo, bool Posicion, bool Lote) {
    CmnCptesStock::PidePosicionLote(Articulo, IdUnidad, Cantidad, Deposito, PosicionAnt, LoteAnt, PosicionNVO, LoteNvo,
                                    Posicion, Lote);
}

// The two results are separate strings, lots in one and quantities in the other, so a caller has
// to keep them together.
void ClsCmnCptes::CuentaLotesEnGrilla(ui::GridModel& Grilla, const QString& Articulo, QString& LotesEnGrid,
                                      QString& CantidadesEnGrid) {
    CmnCptesStock::CuentaLotesEnGrilla(Grilla, Articulo, LotesEnGrid, CantidadesEnGrid);
}

void ClsCmnCptes::AsignarDatosComprobante(const QString&, const QString&, const QString&, ui::GridModel*,
                                          ui::GridModel*, ui::GridModel*, bool, ado::Recordset*, bool,
                                          const QString&, bool) {
    // TODO: the stored voucher's task, article and other-concept lines into the grids.
}
