-- What the server records about a row is the server's own word, not the
-- station's: when the row came is the server's clock; a generation and a
-- chain value are 64 lower-case hexadecimal digits, as the station's chain
-- writes them; a key's fingerprint is the SHA-256 of the key stored with
-- it (of its DER form, which the PEM text holds in base64). Rows already
-- stored are left as they are.

REVOKE INSERT ON tolm.tolm_records FROM tolm_stations;
GRANT INSERT (station, generation, record_number, record_date, record_time, date_text, time_text, machine, model,
              machine_sn, fw, cycles, company, operator, supervisor, site, media_owner, media_department,
              media_type, media_sn, media_capacity, media_pn, media_class, media_remarks, capacitor_voltage,
              magnetic_field_gauss, result, line, chain_value)
    ON tolm.tolm_records TO tolm_stations;

REVOKE INSERT ON tolm.tolm_station_keys FROM tolm_stations;
GRANT INSERT (station, fingerprint, public_key) ON tolm.tolm_station_keys TO tolm_stations;

ALTER TABLE tolm.tolm_records
    ADD CONSTRAINT tolm_generation_hex CHECK (generation OPERATOR(pg_catalog.~) '^[0-9a-f]{64}$') NOT VALID,
    ADD CONSTRAINT tolm_chain_value_hex CHECK (chain_value OPERATOR(pg_catalog.~) '^[0-9a-f]{64}$') NOT VALID;

ALTER TABLE tolm.tolm_station_keys
    ADD CONSTRAINT tolm_fingerprint_of_key CHECK (
        public_key OPERATOR(pg_catalog.~) '^-----BEGIN PUBLIC KEY-----\n[A-Za-z0-9+/=\n]+-----END PUBLIC KEY-----\n?$'
        AND fingerprint OPERATOR(pg_catalog.=) pg_catalog.encode(pg_catalog.sha256(pg_catalog.decode(
                pg_catalog.regexp_replace(public_key, '-----[A-Z ]+-----|\s', '', 'g'), 'base64')), 'hex')) NOT VALID;
