// The launchers of the lot dialogs: each call fills a fresh dialog, shows it (or accepts it
// unseen) and reads its lists back.
#include "stock/CmnCptesStock.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <memory>

namespace CmnCptesStock {

namespace A = ColArticulos;

void PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt, const QString& LoteAnt,
                   QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote, bool Talle) {
    if (Cantidad == 0) {
        SerieNvo.clear();
        LoteNvo.clear();
        return;
    }
    auto frm = std::make_unique<FrmCargaLotesySeries>(QApplication::activeWindow());
    frm->Cantidad = Cantidad;
    frm->EsSerie = Serie;
    frm->EsLote = Lote;
    frm->EsTalle = Talle;
    frm->Articulo = Articulo;
    frm->SeriesAnteriores = SerieAnt;
    frm->LotesAnteriores = LoteAnt;
    frm->CargaDatos();
    frm->lblArticulo->SetCaption(Articulo);
    frm->Mostrar();
    // A cancelled dialog set nothing: the line keeps the serials and lots it had.
    SerieNvo = frm->Acepto() ? frm->Series.trimmed() : SerieAnt;
    LoteNvo = frm->Acepto() ? frm->Lotes.trimmed() : LoteAnt;
}

void PideSerieLote_Salidas(ui::GridModel& Grilla, const QString& Articulo, const QString& Descripcion,
                           double& Cantidad, const QString& SeriesLoteAnt, const QString& CantidadANT,
                           QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie, bool Talle,
                           QString& Deposito, bool MostrarForm) {
    if (Deposito.isEmpty()) Deposito = ModGlobal::Cfg(QStringLiteral("DepositoDefault"));
    if (Cantidad == 0) return;
    auto frm = std::make_unique<FrmCargaLotesySeries>(QApplication::activeWindow());
    frm->Cantidad = Cantidad;
    frm->Articulo = Articulo;
    frm->EsConsultaDeSerieLote = true;
    frm->EsLote = Lote;
    frm->EsSerie = Serie;
    frm->EsTalle = Talle;
    frm->Deposito = UtilTexto().Rellena(Deposito.trimmed(), 4);
    frm->Lotes = SeriesLoteAnt;
    frm->Series = CantidadANT;
    QString lotes, cantidades;
    CuentaLotesEnGrilla(Grilla, Articulo, lotes, cantidades);
    frm->LotesExistentes = lotes;
    frm->SeriesExistentes = cantidades;
    frm->CargaDatos();
    frm->lblArticulo->SetCaption(Articulo + QStringLiteral(" - ") + Descripcion);
    frm->MostrarForm = MostrarForm;
    if (MostrarForm)
        frm->Mostrar();
    else
        frm->CmdAceptar_Click();
    SeriesLoteNvo = frm->Lotes;
    CantidadesNvo = frm->Series;
    Cantidad = frm->Cantidad;
}

void PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad, const QString& Deposito,
                      const QString& PosicionAnt, const QString& LoteAnt, QString& PosicionNVO, QString& LoteNvo,
                      bool Posicion, bool Lote) {
    if (Cantidad == 0) {
        PosicionNVO.clear();
        LoteNvo.clear();
        return;
    }
    auto frm = std::make_unique<FrmLoteyPosicion>(QApplication::activeWindow());
    frm->Cantidad1 = Cantidad;
    frm->EsConsultaDePosicionLote = !PosicionAnt.isEmpty() || !LoteAnt.isEmpty();
    frm->EsPosicion = Posicion;
    frm->EsLote = Lote;
    frm->IUNIDAD = IdUnidad;
    frm->Articulo = Articulo;
    frm->Deposito = Deposito;
    frm->PosicionesAnteriores = PosicionAnt;
    frm->LotesAnteriores = LoteAnt;
    frm->CargaDatos();
    frm->lblArticulo->SetCaption(Articulo);
    frm->Mostrar();
    // A cancelled dialog set nothing: the line keeps its positions and lots.
    PosicionNVO = frm->Acepto() ? frm->Posiciones.trimmed() : PosicionAnt;
    LoteNvo = frm->Acepto() ? frm->Lotes.trimmed() : LoteAnt;
}

void CuentaLotesEnGrilla(ui::GridModel& Grilla, const QString& Articulo, QString& LotesEnGrid,
                         QString& CantidadesEnGrid) {
    LotesEnGrid.clear();
    CantidadesEnGrid.clear();
    for (int f = 1; f < Grilla.Rows(); ++f) {
        if (Grilla.TextMatrix(f, A::IdArticulo).compare(Articulo, Qt::CaseInsensitive) != 0) continue;
        const QString lote = Grilla.TextMatrix(f, A::NroLote);
        const QString cantidad = Grilla.TextMatrix(f, A::NroSerie);
        LotesEnGrid += LotesEnGrid.isEmpty() ? lote : lote.mid(1);
        CantidadesEnGrid += CantidadesEnGrid.isEmpty() ? cantidad : cantidad.mid(1);
    }
}

}  // namespace CmnCptesStock
