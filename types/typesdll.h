#ifndef TYPES_TYPESDLL_H
#define TYPES_TYPESDLL_H

// The whole public interface of TypesDll in one include.

#include "types/export.h"

// The Windows names the interface uses (registry handles, roots and value types)
#include "types/base/windows_names.h"

// Library frame and text foundations, identifiers, threads and timing
#include "types/core/awstring.h"
#include "types/base/com_names.h"
#include "types/core/context.h"
#include "types/core/convert.h"
#include "types/core/developer_string.h"
#include "types/core/geometry.h"
#include "types/core/guid.h"
#include "types/core/host_hooks.h"
#include "types/core/message_text.h"
#include "types/core/sort.h"
#include "types/core/string_edit.h"
#include "types/core/string_format.h"
#include "types/core/string_query.h"
#include "types/core/thread.h"
#include "types/core/time_stamp.h"
#include "types/core/time_utils.h"
#include "types/core/utf16le.h"
#include "types/core/working_time_counter.h"

// Paths, files, program folders and registry
#include "types/files/file_cache.h"
#include "types/files/file_version.h"
#include "types/files/folders.h"
#include "types/files/native_path.h"
#include "types/files/path.h"
#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"
#include "types/files/registry_file.h"
#include "types/files/registry_names.h"
#include "types/files/registry_values.h"

// Storage formats: binary file channel, memory buffer, keyword tables
#include "types/storage/binary_file_channel.h"
#include "types/storage/classification_keywords.h"
#include "types/storage/keywords.h"
#include "types/storage/mem_buffer.h"

// Diagnostics: error log, message-log records, time collector
#include "types/log/error_log.h"
#include "types/log/error_writer.h"
#include "types/log/location_id.h"
#include "types/log/log_message.h"
#include "types/log/time_collector.h"

// Properties: units, formulas, property sets, parameter entities
#include "types/property/alias_parameters.h"
#include "types/property/formula.h"
#include "types/property/formula_evaluator.h"
#include "types/property/formula_exception.h"
#include "types/property/formula_expression.h"
#include "types/property/formula_token.h"
#include "types/property/macro_parameter.h"
#include "types/property/parameter_entities.h"
#include "types/property/parameter_entity.h"
#include "types/property/property_info.h"
#include "types/property/property_set.h"
#include "types/property/property_sets.h"
#include "types/property/property_value.h"
#include "types/property/unit.h"
#include "types/property/unit_tables.h"

// MEP networks: connector elements, system types and domains, connector identifiers and chains,
// network errors, family categories
#include "types/mep/connector_element.h"
#include "types/mep/connector_element_list.h"
#include "types/mep/connector_element_params.h"
#include "types/mep/connector_filter.h"
#include "types/mep/connector_id.h"
#include "types/mep/connector_id_chain.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/electrical_load_classification.h"
#include "types/mep/errors.h"
#include "types/mep/family_category.h"
#include "types/mep/keywords.h"
#include "types/mep/reference_host.h"
#include "types/mep/static_functions.h"
#include "types/mep/system.h"
#include "types/mep/system_build_helper.h"
#include "types/mep/system_manager.h"
#include "types/mep/reference_walk.h"
#include "types/mep/system_types.h"

// Item classification: references, database files, the database list
#include "types/classification/classification_list.h"
#include "types/classification/classification_reference.h"
#include "types/classification/data_entry.h"
#include "types/classification/database_file.h"
#include "types/classification/translation_file.h"

// Element lists and record families
#include "types/records/aml_element_list.h"
#include "types/records/family_tree_node.h"
#include "types/records/index_record_manager.h"
#include "types/records/ipc_command.h"
#include "types/records/ipc_keywords.h"
#include "types/records/lighting_connector_element.h"
#include "types/records/lighting_connector_list.h"
#include "types/records/lighting_plan_keywords.h"
#include "types/records/lighting_symbol_replacements.h"
#include "types/records/linker_element_keywords.h"
#include "types/records/opener_element.h"
#include "types/records/opener_element_list.h"
#include "types/records/opener_keywords.h"

// .NET bridge: the application's .NET dialogs and services through COM
#include "types/dotnet/dotnet2.h"
#include "types/dotnet/dotnet_convert.h"
#include "types/dotnet/dotnet_dialogs.h"
#include "types/dotnet/dotnet_general.h"

#endif
