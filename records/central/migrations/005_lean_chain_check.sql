-- The chain check of 003, asking less of the server: each line's hash is
-- taken before the added rows are put in order, so that only the few
-- columns the check reads are sorted, not the whole records. The rule is
-- unchanged.
CREATE OR REPLACE FUNCTION tolm_check_chain() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    broken record;
BEGIN
    SELECT n.station, n.record_number INTO broken
      FROM (SELECT r.station, r.generation, r.record_number, r.chain_value, r.line_hash,
                   lag(r.record_number) OVER w AS before_number,
                   lag(r.chain_value) OVER w AS before_value
              FROM (SELECT a.station, a.generation, a.record_number, a.chain_value,
                           encode(sha256(a.line), 'hex') AS line_hash
                      FROM tolm_added a
                    OFFSET 0) r
            WINDOW w AS (PARTITION BY r.station, r.generation ORDER BY r.record_number)) n
     WHERE n.chain_value IS NULL
        OR n.chain_value IS DISTINCT FROM encode(sha256(convert_to(
               CASE
                   WHEN n.before_number = n.record_number - 1 THEN n.before_value
                   WHEN n.record_number = 1 THEN n.generation
                   ELSE (SELECT p.chain_value FROM tolm_records p
                          WHERE p.station = n.station AND p.generation = n.generation
                            AND p.record_number = n.record_number - 1)
               END || n.line_hash, 'UTF8')), 'hex')
     ORDER BY n.record_number
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'record % of station % does not continue its record chain',
            broken.record_number, broken.station
            USING ERRCODE = 'check_violation', HINT = 'tolm-chain-broken';
    END IF;
    RETURN NULL;
END
$$;

-- The check looks up the previous record by name. A login's own temporary
-- table of that name would otherwise come first and could vouch for any
-- row: the name is looked up where the records are, temporary tables last.
DO $$
BEGIN
    EXECUTE format('ALTER FUNCTION tolm_check_chain() SET search_path = %I, pg_temp',
                   (SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                     WHERE c.oid = 'tolm_records'::regclass));
END
$$;
