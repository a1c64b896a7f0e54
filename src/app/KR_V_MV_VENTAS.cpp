// Entry point of the sales-counter program.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "KR_Ventas", "KR_Ventas: la ventana de comprobantes todavía no está disponible.");
    return 0;
}
