-- The records of every station, one row per record line.
-- A record is known by its station, its database generation (the start value
-- of the station's record chain) and its number within that database, so a
-- record sent twice is stored once. The identity and the serial number
-- compare byte by byte: cheaper than the server's language rules, and exact.
CREATE TABLE tolm_records (
    station              text        COLLATE "C" NOT NULL,
    generation           text        COLLATE "C" NOT NULL,
    record_number        bigint      NOT NULL,
    record_date          date,
    record_time          time,
    date_text            text        NOT NULL,
    time_text            text        NOT NULL,
    machine              text        NOT NULL,
    model                text        NOT NULL,
    machine_sn           text        NOT NULL,
    fw                   text        NOT NULL,
    cycles               text        NOT NULL,
    company              text        NOT NULL,
    operator             text        NOT NULL,
    supervisor           text        NOT NULL,
    site                 text        NOT NULL,
    media_owner          text        NOT NULL,
    media_department     text        NOT NULL,
    media_type           text        NOT NULL,
    media_sn             text        COLLATE "C" NOT NULL,
    media_capacity       text        NOT NULL,
    media_pn             text        NOT NULL,
    media_class          text        NOT NULL,
    media_remarks        text        NOT NULL,
    capacitor_voltage    text        NOT NULL,
    magnetic_field_gauss text        NOT NULL,
    result               text        NOT NULL,
    -- The line exactly as the station stored it, and its chain value, so an
    -- audit can check the row against the station's chain.
    line                 bytea       NOT NULL,
    chain_value          text,
    received_at          timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (station, generation, record_number)
);

CREATE INDEX tolm_records_media_sn ON tolm_records (media_sn);
