-- The schema version of this database and whether it was made with the demo shop. kr-db init
-- writes its one row and kr-db upgrade moves VERSION on, one upgrade step at a time; the program
-- refuses a database whose version is not its own.
CREATE TABLE TA_VERSION_ESQUEMA (
    VERSION int NOT NULL,
    DEMO bit NOT NULL DEFAULT (0),
    CONSTRAINT PK_TA_VERSION_ESQUEMA PRIMARY KEY (VERSION)
)
