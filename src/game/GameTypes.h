/*
 * Gives the game's guns, hand skins, polymorph figures and explosion sounds fixed numbers, and
 * pairs each member with a text name. The enums and the name tables are separate lists kept in
 * step by hand, so a new member needs both a number and a row in its table.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace game {

// The guns, one per element. Stored by number; per-gun keys use the member name.
enum class GunType {
    // The numbers are written out so that reordering the lines cannot change what a stored number
    // means; a new gun needs an unused one.
    FireGun = 0,
    LightningGun = 1,
    TelekinesisGun = 2,
    IceGun = 3,
    StoneGun = 4,
    PoisonGun = 5,
    BlackHoleGun = 6,
    WaterGun = 7,
    InflationGun = 8,
    PolymorphGun = 9,
    ValentineGun = 10,
};

// None comes last here, so a zero-initialised value is Standard and not None.
enum class HandsSkin {
    Standard = 0,
    Beast = 1,
    Cyber = 2,
    Woman = 3,
    Skeleton = 4,
    Amphibian = 5,
    Knight = 6,
    Alien = 7,
    Tanos = 8,
    None = 9,
};

// The figures the polymorph gun turns enemies into.
enum class PolymorphSkin {
    // Below zero, so the real figures run from 0 to 8 without a gap. A zero-initialised value is
    // therefore Gift, and code that means no figure has to say None.
    None = -1,
    Gift = 0,
    Snowman = 1,
    ChristmasTree = 2,
    Sheep = 3,
    Cat = 4,
    Duck = 5,
    Tiger = 6,
    Dragon = 7,
    Raptor = 8,
};

// Chooses the explosion sound.
enum class ExplosionType { Barrel = 0, Stone = 1, Water = 2 };

} // namespace game

// Per-gun keys are built on member names, so changing a string here can change which key a gun is
// matched with.
ENGINE_ENUM_NAMES(game::GunType, {{game::GunType::FireGun, "FireGun"},
                                  {game::GunType::LightningGun, "LightningGun"},
                                  {game::GunType::TelekinesisGun, "TelekinesisGun"},
                                  {game::GunType::IceGun, "IceGun"},
                                  {game::GunType::StoneGun, "StoneGun"},
                                  {game::GunType::PoisonGun, "PoisonGun"},
                                  {game::GunType::BlackHoleGun, "BlackHoleGun"},
                                  {game::GunType::WaterGun, "WaterGun"},
                                  {game::GunType::InflationGun, "InflationGun"},
                                  {game::GunType::PolymorphGun, "PolymorphGun"},
                                  {game::GunType::ValentineGun, "ValentineGun"}});

// The table stands outside the namespace, hence the full qualification of each member.
ENGINE_ENUM_NAMES(game::HandsSkin, {{game::HandsSkin::Standard, "Standard"},
                                    {game::HandsSkin::Beast, "Beast"},
                                    {game::HandsSkin::Cyber, "Cyber"},
                                    {game::HandsSkin::Woman, "Woman"},
                                    {game::HandsSkin::Skeleton, "Skeleton"},
                                    {game::HandsSkin::Amphibian, "Amphibian"},
                                    {game::HandsSkin::Knight, "Knight"},
                                    {game::HandsSkin::Alien, "Alien"},
                                    {game::HandsSkin::Tanos, "Tanos"},
                                    {game::HandsSkin::None, "None"}});

// None has a name as well, so its -1 can be written as text like any figure.
ENGINE_ENUM_NAMES(game::PolymorphSkin, {{game::PolymorphSkin::None, "None"},
                                        {game::PolymorphSkin::Gift, "Gift"},
                                        {game::PolymorphSkin::Snowman, "Snowman"},
                                        {game::PolymorphSkin::ChristmasTree, "ChristmasTree"},
                                        {game::PolymorphSkin::Sheep, "Sheep"},
                                        {game::PolymorphSkin::Cat, "Cat"},
                                        {game::PolymorphSkin::Duck, "Duck"},
                                        {game::PolymorphSkin::Tiger, "Tiger"},
                                        {game::PolymorphSkin::Dragon, "Dragon"},
                                        {game::PolymorphSkin::Raptor, "Raptor"}});

ENGINE_ENUM_NAMES(game::ExplosionType, {{game::ExplosionType::Barrel, "Barrel"},
                                        {game::ExplosionType::Stone, "Stone"},
                                        {game::ExplosionType::Water, "Water"}});
