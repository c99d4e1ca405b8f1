/// The elements and attributes of an XML recipe:
///
///     <Element Name="gOven" Type="PvParameter">
///       <Group ID="gOven">
///         <Property ID="limit" DataType="REAL" Value="1.5"/>
#pragma once

namespace kora::KrRecipe::DataModelNames {

inline constexpr char const* ELEMENT = "Element";
inline constexpr char const* GROUP = "Group";
inline constexpr char const* PROPERTY = "Property";

inline constexpr char const* NAME = "Name";
inline constexpr char const* TYPE = "Type";
inline constexpr char const* ID = "ID";
inline constexpr char const* DATA_TYPE = "DataType";
inline constexpr char const* VALUE = "Value";

} // namespace kora::KrRecipe::DataModelNames
