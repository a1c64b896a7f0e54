// The interactive FTP window: connect, walk the server's folders, upload, download, rename and
// delete files, create and remove folders, through one cFTP. The last server, user and password
// (protected with the station's per-user key) are kept in the settings store "DUVIDAduvora",
// section "Settings". The server box takes "host:port" (21 when no port is written).
#pragma once
#include <QWidget>

class cFTP;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMainFTP : public QWidget {
public:
    explicit frmMainFTP(QWidget* parent = nullptr);
    ~frmMainFTP() override;

    // The program's window, opened without waiting for it; closed by Cierra.
    static frmMainFTP* Abre();
    static void Cierra();
    static frmMainFTP* Abierta();

    cFTP* mFTP = nullptr;
    QLineEdit *txtServer, *txtUser, *txtPassword, *TxtProxy, *TxtProxyPass, *TxtDir;
    QRadioButton *optBin, *optAscii, *optActive, *optPassive;
    QPushButton *cmdConnect, *cmdDisconnect, *cmdDownload, *cmdDelete, *cmdRefresh, *cmdUpload, *cmdRename,
        *cmdCreateDir;
    QTreeWidget* lv;
    QProgressBar* pb;

    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdRefresh_Click();
    void cmdDownload_Click();
    void cmdUpload_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdCreateDir_Click();
    void TxtDir_Enter();
    void lv_DblClick();
    void CargaLista();

    // The store's name, section and keys.
    static constexpr const char* kAlmacen = "DUVIDAduvora";

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Progreso(qint64 actual, qint64 total);
    // The selected row's name and kind; false with nothing selected.
    bool Seleccion(QString& nombre, bool& carpeta, bool& padre) const;
};
