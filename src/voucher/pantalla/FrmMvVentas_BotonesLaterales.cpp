// The small buttons and check boxes beside the header and the grids: side panels opened and
// closed, the article data sheet docked beside the window, the stock card, the price list's
// contents, the scale and the customer's balance detail.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "documents/FrmDetalleSaldoAnterior.h"
#include "voucher/ServiciosVentana.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/vb/Conversions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

void FrmMvVentas::ChkMarca_Click() { FrmMarca->setVisible(ChkMarca->Value() != ui::vbUnchecked); }

void FrmMvVentas::cmdAbrirInfoRep_Click() {
    cmdAbrirInfoRep->hide();
    const QWidget* w = frmInfoRep;
    frmInfoRep->setGeometry(ui::TwipsToPixelsX(690, w), ui::TwipsToPixelsY(1200, w), ui::TwipsToPixelsX(8580, w),
                            ui::TwipsToPixelsY(1605, w));
    frmInfoRep->show();
    frmInfoRep->raise();
}

void FrmMvVentas::cmdCerrarInfo_Click() {
    frmInfoRep->hide();
    cmdAbrirInfoRep->show();
}

// The balance detail of the account, a new window each time; it prints through the window's
// printing services.
void FrmMvVentas::FrmDetalleSaldoAnterior_Show(const QString& pCuenta) {
    FrmDetalleSaldoAnterior detalle(this);
    detalle.pCuenta = pCuenta;
    detalle.GeneraAuxiliarComprobantes = [this](auto&&... a) { Servicios().GeneraAuxiliarComprobantes(a...); };
    detalle.ImprimirComprobante = [this](auto&&... a) { Servicios().ImprimirComprobante(a...); };
    ui::Op().ShowModal(QStringLiteral("FrmDetalleSaldoAnterior"), &detalle, [&detalle] { return detalle.exec(); });
}

void FrmMvVentas::CmdSaldo_Click() { FrmDetalleSaldoAnterior_Show(TextoEncabezado(QStringLiteral("CUENTA"))); }

// The data sheet, made on its first use; closed by the cashier, it is made again.
frmDatosImagen& FrmMvVentas::DatosImagen() {
    if (!mFrmDatosImagen) mFrmDatosImagen = new frmDatosImagen(this);
    return *mFrmDatosImagen;
}

void FrmMvVentas::chkDatosImg_Click() {
    if (chkDatosImg->Value() == ui::vbUnchecked) {
        vb::RunIgnoringErrors({[this] {
                                   if (mFrmDatosImagen) mFrmDatosImagen->Ocultar();
                               },
                               [this] { showNormal(); }});
        return;
    }
    QRect area;
    vb::RunIgnoringErrors({
        // Maximised, the window takes the screen's working area; that is the space shared.
        [this] { showMaximized(); },
        [this, &area] { area = screen() ? screen()->availableGeometry() : geometry(); },
        [this] { showNormal(); },
        [this, &area] {
            const int ancho = area.width() - DatosImagen().Width() + ui::TwipsToPixelsX(20, this);
            setGeometry(area.left(), area.top(), ancho, area.height());
        },
        [this, &area] {
            const int izquierda = geometry().left() + geometry().width() + ui::TwipsToPixelsX(20, this);
            DatosImagen().Mostrar(QRect(izquierda, 0, DatosImagen().Width(), area.height()));
        },
    });
}

void FrmMvVentas::CmdFicha_Click() {
    const ui::GridModel& g = *MSFlexGrid2;
    const QString articulo = g.TextMatrix(g.Row(), ColArticulos::IdArticulo).trimmed();
    if (articulo.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un articulo"), ui::vbOKOnly);
        return;
    }
    const QString deposito = TextoEncabezado(QStringLiteral("iddeposito"));
    QString parametro = QStringLiteral("@IDARTICULO=") + articulo + QStringLiteral(";@IdDeposito=") + deposito;
    qint64 pid = 0;
    ModGlobal::MenuExes(QStringLiteral("SHELL:V_CONS_FICHA_STOCK.EXE"), parametro, pid);
}

void FrmMvVentas::CmdLista_Click() {
    const QString lista = UtilTexto().Rellena(TextoEncabezado(QStringLiteral("IdLista")).trimmed(), 4);
    if (lista.trimmed().isEmpty()) return;   // a blank box names no list
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString nombre = db.DatosTabla(QStringLiteral("V_MA_PRECIOS"), lista, QStringLiteral("NOMBRE"),
                                         QStringLiteral("IDLISTA"), ado::adBSTR, QStringLiteral(" TIPOLISTA = 'V'"));
    const QString sql =
        QStringLiteral("SELECT IDARTICULO,DESCRIPCIONARTICULO,CUENTAPROVEEDOR,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5 "
                       "FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = ") +
        db.SQLValue(vb::Variant(lista), QStringLiteral("'")) + QStringLiteral(" AND TIPOLISTA = 'V'");
    VisorConsulta().Muestra(db, sql, QStringLiteral("Lista de Precios ") + nombre, this);
}

