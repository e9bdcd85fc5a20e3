-- One row per record for reporting tools, read-only.
CREATE VIEW tolm_records_report AS
SELECT station,
       site,
       generation,
       record_number,
       (record_date + coalesce(record_time, time '00:00')) AS destroyed_at,
       machine,
       model,
       machine_sn,
       company,
       operator,
       supervisor,
       media_owner,
       media_department,
       media_type,
       media_sn,
       media_capacity,
       media_pn,
       media_class,
       media_remarks,
       result,
       received_at
  FROM tolm_records;
