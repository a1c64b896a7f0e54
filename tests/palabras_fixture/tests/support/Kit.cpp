// Stores one configuration row, 'A' with value 'S', through Sql.
void Configura() { Sql("INSERT INTO TA_CONFIGURACION (ID, VALOR) VALUES ('A', 'S')"); }
