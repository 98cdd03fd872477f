#include "app/help/tips.h"

namespace help {

// "\n\r" in a text is a line feed followed by a carriage return.
const std::array<TTipText, kTipCount> kTipsOfTheDay = {{
    {65055,
     "The right button click menu provides access to most of Fiscora's new features. The menu will offer choices that "
     "apply specifically to your current location in the tax return."},
    {65024,
     "The \"Review Mark\" option allows you to flag an item as requiring correction, being provisional, to \"sign "
     "off\" an audit message and \"no field marking\" will clear any notation attaching to that field."},
    {65025, "The Guidepost method will simplify the process by asking a series of easy questions"},
    {65026,
     "If you have family members that don't need a return, you can still use Fiscora to check that they haven't paid "
     "too much tax."},
    {65027,
     "\"Freshline\" ensures that you have the latest version of Fiscora including any legislative changes. Turn it on "
     "or off by ticking or unticking the entry in the Help Menu."},
    {65028,
     "There is a \"Monitor\" in the bottom line of the program that continuously monitors your taxable income and tax "
     "due."},
    {65029,
     "To password protect your tax file select File Menu> Properties/ Security and then enter a password near the "
     "bottom of the window displayed.\n\r\n\rCAUTION: If you forget your password, you will not be able to open the "
     "file."},
    {65030,
     "Once you have filed your return, you can lock the tax file so as to prevent any accidental alteration by "
     "selecting File Menu> Properties/ Security and ticking the box entitled \"Lock (prevent further changes)\"."},
    {65031,
     "If box text is black, you can type into it. If blue, it is a calculated number. F2 allows you to override it. If "
     "red it is an overridden number. Press F2 for automatic calculation. If green, it cannot be overridden If purple, "
     "it is an imported entry"},
    {65032,
     "An Addition is like a calculator. Tick the “Post” box to keep a list of your entries. You can also add a "
     "description of each item and carry it forward to next year. Enter figures using the +, -, * = or Enter keys on "
     "your numeric keyboard."},
    {65033, "Your return is automatically and continuously saved to protect your tax file."},
    {65034,
     "Before you file your return (whether on paper or electronically) use Freshline to ensure you have the latest "
     "version of Fiscora."},
    {65035,
     "If you have moved, use the change of address card in your Fiscora box to ensure you receive Fiscora 2004. If "
     "your tax return was sent to your old address, tick the box on the Guidepost screen \"Completing your tax "
     "return\"."},
    {65036,
     "Click on the Check tab in Guidepost (or select the Auditor button in Forms) to review any messages or "
     "corrections you need to make."},
    {65037,
     "Pressing F1 (or selecting \"More help\" in the Help window) will bring up help relating to that specific area of "
     "the program."},
    {65038,
     "If, as we suggest, you are filing electronically you can test the file submission process if you wish. To do "
     "this, tick the \"Test only\" box on the FBI window."},
    {65039,
     "Click the \"Dual\" button to use Guidepost and see the information transfer into the relevant return boxes on "
     "the bottom half of the screen."},
    {65008,
     "Moving the cursor over a field when the background colour is not white will produce a message. If it is yellow, "
     "there is an audit message. A green corner means an addition or memo. If red, your entry is invalid. Correct it "
     "to continue."},
    {65009,
     "Try electronic filing. It’s easy and very safe. Your encrypted data is sent directly from your PC to the Revenue "
     "in seconds. You get instant confirmation and the fastest possible refund. It also avoids Revenue transcription "
     "errors."},
    {65010,
     "Copy information from one field to another.  Click and hold the left mouse button over a field. After a brief "
     "pause, a white box will be added to the cursor when it has \"picked up\" the data. Drag and drop the data onto "
     "the new field."},
    {65011,
     "Add a \"memo\" to a field as a record of information or as a reminder. To do this, right button click and select "
     "\"Memo\" or click on \"Memo\" in the Tasks list."},
    {65012, "Tick the \"carry forward to next year\" box if you want to be reminded when you do next year's return."},
    {65013,
     "Help contains a useful list of keyboard shortcuts. Print them out as a handy reference by clicking on the Help "
     "menu> Contents> Index tab and enter the keyword \"shortcuts\"."},
    {65014,
     "If you have a life assurance policy or a chargeable event gain held for less than one year then the Inland "
     "Revenue guidance is to treat it as have being held for one year."},
    {65015,
     "You need to have your Unique Taxpayer reference in your tax file. This is a 10 digit number that is unique to "
     "you and identifies you to the Inland Revenue"},
    {65016, "If you file online, you are idendified by our username, your password and your UTR."},
    {65017,
     "As you enter data in Fiscora 2003 you will see that some fields are highlighted in yellow. These fields are "
     "required fields."},
    {65018, "If a figure is in blue then that means that Fiscora has calculated this figure for you."},
    {65019,
     "If a figure is in red then you have overridden that figure your self. Right click on the field and selec "
     "\"override\" to return to Fiscora's figure."},
}};

}  // namespace help
